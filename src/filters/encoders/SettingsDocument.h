#pragma once

#include "platform/support/Result.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

/// The values of an encoder's XML settings: the root's attributes, and the value of each element in it.
class SettingsDocument {
public:
    /// E_INVALIDARG for a text that is malformed or has another root.
    HRESULT Read(const std::string& xml, std::string_view rootName);

    /// Empty when absent.
    std::string Text(std::string_view name) const;
    /// 0 when absent.
    double Number(std::string_view name) const;
    int Integer(std::string_view name) const;
    std::optional<bool> Flag(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};
