// Conversions between wide, UTF-8, ANSI and UTF-16 text. What cannot be converted becomes a replacement character.
#pragma once

#include "platform/Win32.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <string_view>

std::wstring Widen(std::string_view text, UINT codePage = CP_UTF8);
std::string Narrow(std::wstring_view text, UINT codePage = CP_UTF8);

/// For records with a fixed byte layout, whose characters are 16 bits wide on every target.
std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view text);

/// The registry form: braces and capitals.
std::wstring GuidToText(REFGUID guid);

[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatTextV(const char* format, va_list arguments);

/// Fills a record's text field, cutting what does not fit before the terminator. Returns whether all of it fitted.
template <class Char, size_t Size>
bool CopyToField(Char (&field)[Size], std::type_identity_t<std::basic_string_view<Char>> text)
{
    field[text.copy(field, Size - 1)] = Char{};
    return text.size() < Size;
}

/// The text in a record's field, which need not be terminated.
template <class Char, size_t Size>
std::basic_string_view<Char> FieldText(const Char (&field)[Size])
{
    return {field, std::find(field, field + Size, Char{})};
}
