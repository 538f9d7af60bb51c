#pragma once

#include "platform/support/Result.h"
#include "platform/support/Text.h"

/// A new GUID in capitals, without its braces.
inline HRESULT MakeUniqueText(std::wstring& text)
{
    GUID guid{};
    RETURN_IF_FAILED(CoCreateGuid(&guid));
    const std::wstring braced = GuidToText(guid);
    text = braced.substr(1, braced.size() - 2);
    return S_OK;
}
