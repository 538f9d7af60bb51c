// Threads, time and special folders.
#pragma once

#include <zar9/Com.h>

using HWND = struct OpaqueWindow*;

ZAR9_SYSTEM_CALL DWORD GetCurrentThreadId();
ZAR9_SYSTEM_CALL DWORD timeGetTime();

inline constexpr DWORD INFINITE = 0xFFFFFFFF;

inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;        ///< The user's cache folder, else the temporary folder.
inline constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x2B; ///< /usr/local/lib
inline constexpr DWORD SHGFP_TYPE_CURRENT = 0;

STDAPI SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
ZAR9_SYSTEM_CALL BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create);
