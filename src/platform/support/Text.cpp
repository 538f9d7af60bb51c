/*
 * Converts text between wide strings, code pages and 16-bit units, and formats numbers into text.
 * Each function returns a new string and shares no state with the others. GuidToText goes through
 * FormatText, which hands its arguments to FormatTextV and widens the result.
 */
#include "platform/support/Text.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr char32_t kFirstAstral = 0x10000;
constexpr char16_t kHighSurrogate = 0xD800;
constexpr char16_t kLowSurrogate = 0xDC00;
constexpr char16_t kSurrogateBits = 0x3FF;

// Clearing the ten payload bits leaves the kind, so 0xD83C gives 0xD800.
bool IsSurrogate(char16_t unit, char16_t kind)
{
    return (unit & ~kSurrogateBits) == kind;
}

} // namespace

std::wstring Widen(std::string_view text, UINT codePage)
{
    const int length = static_cast<int>(text.size());
    // No byte yields more than one unit, so the byte count is room enough and one call does. The
    // resize then drops the surplus.
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string Narrow(std::wstring_view text, UINT codePage)
{
    const auto convert = [&](char* out, size_t capacity) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out,
                                   static_cast<int>(capacity), nullptr, nullptr);
    };
    // One character may take several bytes, so a first call only measures. A failure measures 0
    // and gives an empty text.
    std::string narrow(convert(nullptr, 0), '\0');
    convert(narrow.data(), narrow.size());
    return narrow;
}

std::u16string ToUtf16(std::wstring_view text)
{
    std::u16string units;
    for (const char32_t character : text) {
        if (character < kFirstAstral) {
            units += static_cast<char16_t>(character);
        } else {
            // U+1F3AC less 0x10000 is 0xF3AC, giving 0xD83C and 0xDFAC.
            units += static_cast<char16_t>(kHighSurrogate | (((character - kFirstAstral) >> 10) & kSurrogateBits));
            units += static_cast<char16_t>(kLowSurrogate | (character & kSurrogateBits));
        }
    }
    return units;
}

std::wstring FromUtf16(std::u16string_view text)
{
    constexpr bool kHoldsAnyCharacter = sizeof(wchar_t) > sizeof(char16_t);
    std::wstring wide;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        // The bound is tested before the next unit is read. A surrogate without its partner passes
        // through unchanged.
        if (kHoldsAnyCharacter && IsSurrogate(text[i], kHighSurrogate) && i + 1 < text.size() &&
            IsSurrogate(text[i + 1], kLowSurrogate))
            character = kFirstAstral + ((character & kSurrogateBits) << 10 | (text[++i] & kSurrogateBits));
        wide += static_cast<wchar_t>(character);
    }
    return wide;
}

std::wstring GuidToText(REFGUID guid)
{
    const uint8_t* tail = guid.Data4;
    return Widen(FormatText("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(guid.Data1), guid.Data2,
                            guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]));
}

std::string FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatTextV(const char* format, va_list arguments)
{
    // Formatting uses up a va_list, so measuring needs a copy.
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    // The extra one is for the terminator; without it the last character would be lost.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
