#include "Qelvo2/propsys/ValueText.h"

#include "platform/support/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kSignificantDigits = 14;
constexpr char kListSeparator = ';';

/// The number at the start of a text, without the white space and the plus sign that from_chars refuses.
/// Empty when no number stands there. `words` are further beginnings that count as a number.
std::string_view NumberPart(std::string_view text, std::initializer_list<std::string_view> words = {})
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const size_t signLength = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    const std::string_view magnitude = text.substr(signLength);
    if (text.find_first_of("0123456789.") != signLength &&
        std::ranges::none_of(words, [&](std::string_view word) { return magnitude.starts_with(word); }))
        return "";
    return text.substr(text.starts_with('+') ? 1 : 0);
}

template <class Integer>
Integer ToInteger(std::string_view text)
{
    text = NumberPart(text);
    Integer value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    return value;
}

template <class Integer>
std::string FromList(const std::vector<Integer>& values)
{
    std::string text;
    for (const Integer value : values)
        text += std::to_string(value) + kListSeparator;
    return text;
}

/// An empty piece ends the list.
template <class Integer>
std::vector<Integer> ToList(std::string_view text)
{
    std::vector<Integer> values;
    while (!text.empty() && text.front() != kListSeparator) {
        const std::string_view piece = text.substr(0, text.find(kListSeparator));
        values.push_back(ToInteger<Integer>(piece));
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return values;
}

std::string PrintDouble(double value, std::chars_format format, int fractionDigits)
{
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, format, fractionDigits).ptr};
}

/// Keeps the decimal point, and adds one that is missing.
std::string WithoutTrailingZeros(const std::string& number)
{
    return number.find('.') == number.npos ? number + '.' : number.substr(0, number.find_last_not_of('0') + 1);
}

} // namespace

std::string CPSValueText::FromLong(int32_t value)
{
    return std::to_string(value);
}

std::string CPSValueText::FromULong(uint32_t value)
{
    return FromLong(static_cast<int32_t>(value));
}

std::string CPSValueText::FromInt64(int64_t value)
{
    return std::to_string(value);
}

std::string CPSValueText::FromDouble(double value)
{
    const std::string scientific = PrintDouble(value, std::chars_format::scientific, kSignificantDigits - 1);
    if (!std::isfinite(value))
        return scientific;

    const size_t mark = scientific.find('e');
    const int exponent = ToLong(scientific.substr(mark + 1));
    if (exponent >= -1 && exponent < kSignificantDigits)
        return WithoutTrailingZeros(PrintDouble(value, std::chars_format::fixed, kSignificantDigits - 1 - exponent));
    return WithoutTrailingZeros(scientific.substr(0, mark)) + FormatText("e%+04d", exponent);
}

std::string CPSValueText::FromBool(bool value)
{
    return value ? "true" : "false";
}

std::string CPSValueText::FromGuid(const GUID& value)
{
    return Narrow(GuidToText(value));
}

std::string CPSValueText::FromWString(const std::wstring& value)
{
    return Narrow(value.c_str());
}

std::string CPSValueText::FromLongVector(const std::vector<int32_t>& values)
{
    return FromList(values);
}

std::string CPSValueText::FromInt64Vector(const std::vector<int64_t>& values)
{
    return FromList(values);
}

int32_t CPSValueText::ToLong(std::string_view text)
{
    return ToInteger<int32_t>(text);
}

int64_t CPSValueText::ToInt64(std::string_view text)
{
    return ToInteger<int64_t>(text);
}

std::optional<double> CPSValueText::ToDouble(std::string_view text)
{
    // What FromDouble writes for the values that are no numbers.
    text = NumberPart(text, {"inf", "nan"});
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return std::nullopt;
    return value;
}

bool CPSValueText::ToBool(std::string_view text)
{
    return text.starts_with('1') || text == "true" || text == "TRUE";
}

GUID CPSValueText::ToGuid(std::string_view text)
{
    return zar9::ParseGuid(text).value_or(GUID{});
}

std::wstring CPSValueText::ToWString(std::string_view text)
{
    return Widen(text.substr(0, text.find('\0')));
}

std::vector<int32_t> CPSValueText::ToLongVector(std::string_view text)
{
    return ToList<int32_t>(text);
}

std::vector<int64_t> CPSValueText::ToInt64Vector(std::string_view text)
{
    return ToList<int64_t>(text);
}
