/*
 * Flattens an XML text into a map from names to strings, which the getters convert on each call.
 * Conversion reports no errors: text that is not a finite number counts as 0.
 */
#include "filters/encoders/SettingsDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tinyxml.h>

HRESULT SettingsDocument::Read(const std::string& xml, std::string_view rootName)
{
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement* root = document.RootElement();
    RETURN_HR_IF(E_INVALIDARG, document.Error() || !root || root->Value() != rootName);

    // Cleared only once the text is accepted, so a refused document leaves the earlier values in
    // place.
    m_values.clear();
    for (const TiXmlAttribute* attribute = root->FirstAttribute(); attribute; attribute = attribute->Next())
        m_values[attribute->Name()] = attribute->Value();
    // Elements come after the root's attributes and replace those of the same name. Deeper levels
    // are not visited.
    for (const TiXmlElement* member = root->FirstChildElement(); member; member = member->NextSiblingElement()) {
        // The second is how an entry of an enumeration holds its number.
        for (const char* attribute : {"value", "lValue"}) {
            if (const char* value = member->Attribute(attribute))
                m_values[member->Value()] = value;
        }
    }
    return S_OK;
}

std::string SettingsDocument::Text(std::string_view name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? std::string() : found->second;
}

double SettingsDocument::Number(std::string_view name) const
{
    const std::string text = Text(name);
    double number = 0;
    // Parsing ignores the locale and stops at the first foreign character: "12kb" gives 12, while
    // a leading space or plus sign gives 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::isfinite(number) ? number : 0;
}

int SettingsDocument::Integer(std::string_view name) const
{
    // Converting a double that int cannot hold is undefined, hence the clamp first. Fractions are
    // cut off, so 2.9 gives 2.
    return int(std::clamp<double>(Number(name), INT32_MIN, INT32_MAX));
}

// Nothing for an absent or empty value, which callers can thus tell from false. "True" in mixed
// case counts as false.
std::optional<bool> SettingsDocument::Flag(std::string_view name) const
{
    const std::string text = Text(name);
    return text.empty() ? std::nullopt : std::optional(text == "true" || text == "TRUE" || text[0] == '1');
}
