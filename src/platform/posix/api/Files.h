// Files. Share modes, security attributes and overlapped operation have no counterpart and are ignored.
#pragma once

#include <zar9/Com.h>

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(-1))

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 1;
inline constexpr DWORD FILE_SHARE_WRITE = 2;
inline constexpr DWORD FILE_SHARE_DELETE = 4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40; ///< Here anything that is neither a file nor a folder.
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

ZAR9_SYSTEM_CALL HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void* security, DWORD disposition,
                                    DWORD attributes, HANDLE templateFile);
ZAR9_SYSTEM_CALL BOOL CloseHandle(HANDLE file);
ZAR9_SYSTEM_CALL BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* read, void* overlapped);
ZAR9_SYSTEM_CALL BOOL WriteFile(HANDLE file, const void* data, DWORD bytes, DWORD* written, void* overlapped);
ZAR9_SYSTEM_CALL BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* position, DWORD method);
ZAR9_SYSTEM_CALL BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
ZAR9_SYSTEM_CALL BOOL FlushFileBuffers(HANDLE file);

ZAR9_SYSTEM_CALL DWORD GetFileAttributesW(LPCWSTR path);
ZAR9_SYSTEM_CALL BOOL DeleteFileW(LPCWSTR path);
ZAR9_SYSTEM_CALL BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
