/*
 * Copies text into memory that COM callers can free, either as a BSTR or as a task memory block.
 */
#include "platform/support/Bstr.h"

#include <new>

Bstr::Bstr(std::wstring_view text)
{
    if (FAILED(CopyToBstr(text, Put())))
        throw std::bad_alloc();
}

HRESULT CopyToBstr(std::wstring_view text, BSTR* out)
{
    RETURN_IF_NULL(out);
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // Empty text still yields a non-null BSTR, so null here means that the allocation failed.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CopyToTaskMemory(std::wstring_view text, LPOLESTR* out)
{
    // One character more than the text, for the terminator written below.
    RETURN_IF_NULL(out);
    *out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
    RETURN_HR_IF(E_OUTOFMEMORY, !*out);
    (*out)[text.copy(*out, text.size())] = L'\0';
    return S_OK;
}
