// The scalar types and the GUID of Win32, with the widths that they have there.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
// C linkage keeps the names unmangled, so they can be looked up by plain name but not overloaded.
// Default visibility exports them even from a build that hides symbols.
#define ZAR9_SYSTEM_CALL extern "C" __attribute__((visibility("default")))
// Contains the return type, so a declaration goes straight on with the function's name.
#define STDAPI ZAR9_SYSTEM_CALL HRESULT

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using INT = int32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using BOOL = int32_t;
using HRESULT = int32_t;
using LCID = DWORD;

using WCHAR = wchar_t;
using OLECHAR = WCHAR;
using LPVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

using HANDLE = void*;
using HINSTANCE = struct OpaqueModule*;
using HMODULE = HINSTANCE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Counts the closing null, which leaves 259 characters for the path.
inline constexpr int MAX_PATH = 260;

// The fields fill 16 bytes without padding. The first three are numbers in the machine's byte
// order, while Data4 keeps the order of the text: C000-000000000046 is stored as C0 00, then 00 00
// 00 00 00 46.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    bool operator==(const GUID&) const = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};
