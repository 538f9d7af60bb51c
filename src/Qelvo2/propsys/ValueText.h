#pragma once

#include "platform/Win32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The text forms of values, which are a file format and do not depend on the locale.
/// Reading takes what it understands, and what it does not gives 0, false, null or nothing. Only a double beyond the
/// range of doubles fails.
struct CPSValueText {
    static std::string FromLong(int32_t value);
    /// Written as the signed number with the same bits.
    static std::string FromULong(uint32_t value);
    static std::string FromInt64(int64_t value);
    /// Fourteen significant digits, always with a decimal point; "inf", "-inf" or "nan" for a value that is no number.
    static std::string FromDouble(double value);
    static std::string FromBool(bool value);
    static std::string FromGuid(const GUID& value);
    static std::string FromWString(const std::wstring& value);
    static std::string FromLongVector(const std::vector<int32_t>& values);
    static std::string FromInt64Vector(const std::vector<int64_t>& values);

    /// A number beyond the range gives the nearest limit.
    static int32_t ToLong(std::string_view text);
    static int64_t ToInt64(std::string_view text);
    /// Nothing for a number whose size no double can hold, such as 1e400.
    static std::optional<double> ToDouble(std::string_view text);
    static bool ToBool(std::string_view text);
    static GUID ToGuid(std::string_view text);
    static std::wstring ToWString(std::string_view text);
    static std::vector<int32_t> ToLongVector(std::string_view text);
    static std::vector<int64_t> ToInt64Vector(std::string_view text);
};
