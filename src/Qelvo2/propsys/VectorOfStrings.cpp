/*
 * Splits a text into items at each separator and joins them again: "a;A_Zb;A_Z" gives "a" and "b",
 * while "a" alone gives no item.
 */
#include "Qelvo2/propsys/VectorOfStrings.h"

HRESULT CPSVectorOfStrings::Parse(std::string_view text)
{
    strings.clear();
    for (size_t end; (end = text.find(kSeparator)) != text.npos; text.remove_prefix(end + kSeparator.size()))
        strings.emplace_back(text.substr(0, end));
    return strings.empty() ? S_FALSE : S_OK;
}

std::string CPSVectorOfStrings::ToText() const
{
    std::string text;
    for (const std::string& item : strings)
        text.append(item).append(kSeparator);
    return text;
}
