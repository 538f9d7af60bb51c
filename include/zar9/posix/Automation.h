// BSTR, VARIANT and IDispatch.
#pragma once

#include <zar9/posix/Objects.h>

/// Points at the first character; the length in bytes stands in the 32 bits before it.
using BSTR = OLECHAR*;

// Both allocators store a length in front of the text, so the result is released with
// SysFreeString, not with CoTaskMemFree or free.
ZAR9_SYSTEM_CALL BSTR SysAllocString(const OLECHAR* text);
ZAR9_SYSTEM_CALL BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
ZAR9_SYSTEM_CALL void SysFreeString(BSTR text);
// Counts characters without the closing null, while SysStringByteLen counts bytes. A null BSTR has
// length 0.
ZAR9_SYSTEM_CALL UINT SysStringLen(BSTR text);
ZAR9_SYSTEM_CALL UINT SysStringByteLen(BSTR text);

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using DISPID = LONG;

// All bits are set, unlike TRUE, which is 1, so a test against VARIANT_FALSE accepts either form
// of true.
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_I8 = 20,
};

struct IDispatch;
struct ITypeInfo;
struct EXCEPINFO;

struct VARIANT {
    VARTYPE vt;
    WORD reserved[3];
    union {
        LONGLONG llVal;
        LONG lVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        // Widens the union to two pointers: with 8-byte pointers a VARIANT takes 8 + 16 = 24
        // bytes.
        void* record[2];
    };
};
using VARIANTARG = VARIANT;
static_assert(sizeof(VARIANT) == 8 + 2 * sizeof(void*));

ZAR9_SYSTEM_CALL void VariantInit(VARIANT* value);
// Releases the string or interface that vt says the value holds and leaves VT_EMPTY, so the value
// must have been initialised first.
STDAPI VariantClear(VARIANT* value);

// For a call f(a, b), rgvarg[0] is b and rgvarg[1] is a. Named arguments stand at the front, and
// cArgs counts them too.
struct DISPPARAMS {
    VARIANTARG* rgvarg; ///< The last argument comes first.
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

ZAR9_INTERFACE_ID(IDispatch, "{00020400-0000-0000-C000-000000000046}")
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    // Turns names into the ids that Invoke takes; `reserved` is IID_NULL in both.
    virtual HRESULT GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                           EXCEPINFO* exception, UINT* badArgument) = 0;
};
