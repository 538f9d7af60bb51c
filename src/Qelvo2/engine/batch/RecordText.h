#pragma once

#include "platform/support/Text.h"

/// Fills a text field of a callback's record, cutting what is too long. Returns whether all of it fitted.
template <class Char, size_t Size>
bool SetRecordText(Char (&field)[Size], const wchar_t* text)
{
    const std::wstring_view wide = text ? text : L"";
    if constexpr (std::is_same_v<Char, char>)
        return CopyToField(field, Narrow(wide, CP_THREAD_ACP));
    else
        return CopyToField(field, ToUtf16(wide));
}
