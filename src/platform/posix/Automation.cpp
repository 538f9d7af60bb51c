#include "platform/support/Result.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

/// What stands before the characters of a BSTR.
struct BstrPrefix {
    uint32_t padding;
    uint32_t bytes;
};

BstrPrefix* PrefixOf(BSTR text)
{
    return reinterpret_cast<BstrPrefix*>(text) - 1;
}

} // namespace

void* CoTaskMemAlloc(SIZE_T bytes)
{
    return std::malloc(bytes);
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}

BSTR SysAllocString(const OLECHAR* text)
{
    return text ? SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text))) : nullptr;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    const uint64_t bytes = uint64_t(length) * sizeof(OLECHAR);
    void* block = bytes < UINT32_MAX ? std::calloc(1, sizeof(BstrPrefix) + bytes + sizeof(OLECHAR)) : nullptr;
    if (!block)
        return nullptr;

    auto* prefix = static_cast<BstrPrefix*>(block);
    prefix->bytes = static_cast<uint32_t>(bytes);
    if (text)
        std::memcpy(prefix + 1, text, bytes);
    return reinterpret_cast<BSTR>(prefix + 1);
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(PrefixOf(text));
}

UINT SysStringByteLen(BSTR text)
{
    return text ? PrefixOf(text)->bytes : 0;
}

UINT SysStringLen(BSTR text)
{
    return SysStringByteLen(text) / sizeof(OLECHAR);
}

void VariantInit(VARIANT* value)
{
    value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value)
{
    RETURN_HR_IF(E_INVALIDARG, !value);
    if (value->vt == VT_BSTR)
        SysFreeString(value->bstrVal);
    else if ((value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) && value->punkVal)
        value->punkVal->Release();
    VariantInit(value);
    return S_OK;
}
