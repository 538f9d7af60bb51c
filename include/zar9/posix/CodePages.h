// Converting between narrow and wide text.
#pragma once

#include <zar9/posix/Types.h>

// All three are UTF-8 here.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_UTF8 = 65001;

ZAR9_SYSTEM_CALL int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int capacity);
ZAR9_SYSTEM_CALL int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int capacity,
                                         LPCSTR defaultCharacter, BOOL* usedDefault);
