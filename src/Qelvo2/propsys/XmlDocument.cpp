/*
 * Writes an object into a TinyXML document and prints it, or parses a text and builds an object
 * from it. WriteObjectToDOM and ReadObjectFromDOM are handed this object as their writer or
 * reader. Both directions share m_document and the stack m_path, so each begins with Clear. While
 * the stack is empty, the document itself is the current place.
 */
#include "Qelvo2/propsys/XmlDocument.h"

#include "Qelvo2/propsys/ClassRegistry.h"
#include "Qelvo2/propsys/XmlScreen.h"

namespace {

/// The length of "<a/>", and that of a printed element without a name.
constexpr size_t kShortestText = 4;

} // namespace

HRESULT CPSDOMXML2T::WriteObject(std::string& xml, const CPSDOM& object)
{
    xml.clear();
    Clear();
    WriteObjectToDOM(object, object.GetClassName(), *this);

    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    m_document.Accept(&printer);
    RETURN_HR_IF(E_FAIL, printer.Size() <= kShortestText);
    xml.assign(printer.CStr(), printer.Size());
    return S_OK;
}

HRESULT CPSDOMXML2T::ReadObject(std::unique_ptr<CPSDOM>& out, std::string_view xml, const char* expectedClass)
{
    out.reset();
    RETURN_IF_FAILED(Parse(xml));
    const TiXmlElement* root = m_document.RootElement();
    RETURN_IF_NULL(root);

    const CountingObjects counting(*this);
    std::unique_ptr<CPSDOM> object = CreateObjectByClassName(root->Value());
    RETURN_HR_IF(E_FAIL, !object || (expectedClass && object->GetClassName() != expectedClass));
    RETURN_IF_FAILED(ReadObjectFromDOM(*object, root->Value(), *this));
    RETURN_HR_IF(E_FAIL, !HasObjectsLeft());
    // Handed over after the last check, so a failure at any step leaves `out` empty.
    out = std::move(object);
    return S_OK;
}

HRESULT CPSDOMXML2T::BeginElement(const std::string& name)
{
    // A second root is left out, yet with success. No level is pushed for it, so SetAttribute then
    // fails and LeaveElement returns S_FALSE.
    if (m_path.empty() && m_document.RootElement())
        return S_OK;
    TiXmlNode& parent = m_path.empty() ? static_cast<TiXmlNode&>(m_document) : *m_path.back().element;
    // The document owns the linked element; the level holds a plain pointer that is valid until
    // Clear.
    m_path.push_back({parent.LinkEndChild(new TiXmlElement(name.c_str()))->ToElement()});
    return S_OK;
}

HRESULT CPSDOMXML2T::SetAttribute(const std::string& name, const std::string& value)
{
    RETURN_HR_IF(E_FAIL, m_path.empty());
    m_path.back().element->SetAttribute(name.c_str(), value.c_str());
    return S_OK;
}

HRESULT CPSDOMXML2T::EnterElement(const std::string& name)
{
    // FindChild dereferences the root when no level is open.
    RETURN_HR_IF(E_FAIL, !m_document.RootElement());
    TiXmlElement* element = FindChild(name);
    // No level is pushed here, so a caller that gets S_FALSE must not call LeaveElement, which
    // would leave the parent.
    RETURN_HR_IF(S_FALSE, !element);

    Level& level = m_path.emplace_back(Level{element});
    // The keys are views of names that the elements own. emplace keeps the first of several
    // children with one name.
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        level.children.emplace(child->Value(), child);
    return S_OK;
}

std::string CPSDOMXML2T::GetAttribute(const std::string& name)
{
    // A missing attribute and an empty one give the same result.
    const char* value = m_path.empty() ? nullptr : m_path.back().element->Attribute(name.c_str());
    return value ? value : "";
}

HRESULT CPSDOMXML2T::LeaveElement()
{
    RETURN_HR_IF(S_FALSE, m_path.empty());
    m_path.pop_back();
    return S_OK;
}

void CPSDOMXML2T::Clear()
{
    m_path.clear();
    m_document.Clear();
}

HRESULT CPSDOMXML2T::Parse(std::string_view xml)
{
    Clear();
    RETURN_HR_IF(E_INVALIDARG, xml.empty());
    RETURN_HR_IF(E_FAIL, xml.size() < kShortestText);
    const std::optional<std::string> screened = ScreenXml(xml);
    RETURN_HR_IF(E_FAIL, !screened);

    // Byte by byte: in its UTF-8 mode the parser lets a broken sequence swallow a closing quote or the terminator.
    m_document.Parse(screened->c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return m_document.Error() ? E_FAIL : S_OK;
}

TiXmlElement* CPSDOMXML2T::FindChild(const std::string& name)
{
    if (m_path.empty())
        return name == m_document.RootElement()->Value() ? m_document.RootElement() : nullptr;
    // Filled by EnterElement alone; a level from BeginElement has no entries.
    const auto& children = m_path.back().children;
    const auto found = children.find(name);
    return found != children.end() ? found->second : nullptr;
}
