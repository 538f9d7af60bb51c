#pragma once

#include "platform/Win32.h"

#include <string>
#include <string_view>
#include <vector>

/// A list of texts that is persisted as one: each of them followed by the separator.
class CPSVectorOfStrings {
public:
    static constexpr std::string_view kSeparator = ";A_Z";

    /// Empty outside the list.
    std::string GetAt(size_t index) const { return index < strings.size() ? strings[index] : std::string(); }

    /// Ignores what follows the last separator; S_FALSE when that leaves nothing.
    HRESULT Parse(std::string_view text);
    std::string ToText() const;

    std::vector<std::string> strings;
};
