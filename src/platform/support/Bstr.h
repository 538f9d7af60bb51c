#pragma once

#include "platform/support/Owned.h"

#include <string_view>

namespace detail {
inline void FreeBstr(BSTR text)
{
    SysFreeString(text);
}
} // namespace detail

/// Owns a BSTR. A null BSTR reads as the empty text.
class Bstr : public Owned<BSTR, detail::FreeBstr> {
public:
    Bstr() = default;
    /// Throws std::bad_alloc.
    explicit Bstr(std::wstring_view text);

    std::wstring_view View() const { return {Get(), SysStringLen(Get())}; }
};

/// Fills an out parameter with a new BSTR; E_POINTER or E_OUTOFMEMORY.
HRESULT CopyToBstr(std::wstring_view text, BSTR* out);

/// The same for a text that the caller frees with CoTaskMemFree.
HRESULT CopyToTaskMemory(std::wstring_view text, LPOLESTR* out);
