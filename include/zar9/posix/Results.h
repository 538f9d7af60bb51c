// Result codes of COM and error numbers of Win32.
#pragma once

#include <zar9/posix/Types.h>

// Only the sign counts, so S_FALSE also succeeds. The cast makes an unsigned 0x80004005 negative
// before the comparison.
#define SUCCEEDED(result) (static_cast<HRESULT>(result) >= 0)
#define FAILED(result) (static_cast<HRESULT>(result) < 0)

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// The literal is unsigned and wraps to a negative HRESULT, here -2147483638. Brace initialisation
// would reject this as narrowing.
inline constexpr HRESULT E_PENDING = 0x8000000A;
inline constexpr HRESULT E_NOTIMPL = 0x80004001;
inline constexpr HRESULT E_NOINTERFACE = 0x80004002;
inline constexpr HRESULT E_POINTER = 0x80004003;
inline constexpr HRESULT E_ABORT = 0x80004004;
inline constexpr HRESULT E_FAIL = 0x80004005;
inline constexpr HRESULT E_UNEXPECTED = 0x8000FFFF;
inline constexpr HRESULT RPC_E_CHANGED_MODE = 0x80010106;
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = 0x80020003;
inline constexpr HRESULT DISP_E_UNKNOWNNAME = 0x80020006;
inline constexpr HRESULT DISP_E_BADVARTYPE = 0x80020008;
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = 0x8002801C;
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = 0x80029C4A;
inline constexpr HRESULT CLASS_E_NOAGGREGATION = 0x80040110;
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = 0x80040111;
inline constexpr HRESULT REGDB_E_CLASSNOTREG = 0x80040154;
inline constexpr HRESULT CO_E_CLASSSTRING = 0x800401F3;
// Codes from 0x80040200 up belong to the interface that returns them, so the same number from
// another interface can mean something else.
inline constexpr HRESULT CONNECT_E_NOCONNECTION = 0x80040200;
// Equals HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), as E_INVALIDARG matches ERROR_INVALID_PARAMETER
// (87 is 0x57). E_OUTOFMEMORY is no such twin of ERROR_NOT_ENOUGH_MEMORY, which converts to
// 0x80070008.
inline constexpr HRESULT E_ACCESSDENIED = 0x80070005;
inline constexpr HRESULT E_OUTOFMEMORY = 0x8007000E;
inline constexpr HRESULT E_INVALIDARG = 0x80070057;

// These are not HRESULTs: SUCCEEDED(ERROR_FILE_NOT_FOUND) is true, because 2 is not negative.
// Convert them with HRESULT_FROM_WIN32 before returning them as a result.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LONG ERROR_INVALID_DATA = 13;
inline constexpr LONG ERROR_WRITE_PROTECT = 19;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_READ_FAULT = 30;
inline constexpr LONG ERROR_GEN_FAILURE = 31;
inline constexpr LONG ERROR_HANDLE_EOF = 38;
inline constexpr LONG ERROR_NOT_SUPPORTED = 50;
inline constexpr LONG ERROR_FILE_EXISTS = 80;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_DISK_FULL = 112;
inline constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LONG ERROR_MOD_NOT_FOUND = 126;
inline constexpr LONG ERROR_PROC_NOT_FOUND = 127;
inline constexpr LONG ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_IO_DEVICE = 1117;
inline constexpr LONG ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    // 0 stays S_OK, and a value with the top bit set passes unchanged, so converting twice does no
    // harm. 2 becomes 0x80070002. S_FALSE would turn into the failure 0x80070001.
    return HRESULT(error) <= 0 ? HRESULT(error) : HRESULT(0x80070000 | (error & 0xFFFF));
}

// Read it right after the call that failed, since later calls may overwrite it.
ZAR9_SYSTEM_CALL DWORD GetLastError();
ZAR9_SYSTEM_CALL void SetLastError(DWORD error);
