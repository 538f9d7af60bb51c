// Loading shared libraries. A module handle is the handle that dlopen gives.
#pragma once

#include <zar9/posix/Types.h>

using FARPROC = void (*)();

inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;

ZAR9_SYSTEM_CALL HMODULE LoadLibraryW(LPCWSTR path);
ZAR9_SYSTEM_CALL BOOL FreeLibrary(HMODULE module);
ZAR9_SYSTEM_CALL FARPROC GetProcAddress(HMODULE module, LPCSTR name);
ZAR9_SYSTEM_CALL DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD capacity);

/// Finds a module by an address inside it, and takes no reference: both flags above are required.
ZAR9_SYSTEM_CALL BOOL GetModuleHandleExW(DWORD flags, LPCWSTR address, HMODULE* module);
