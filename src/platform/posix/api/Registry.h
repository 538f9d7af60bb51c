// HKEY_CLASSES_ROOT with text values, kept as a tree of folders in the user's configuration folder,
// or where the environment variable ZAR9_REGISTRY points. Names compare without regard to case.
#pragma once

#include <zar9/Com.h>

using HKEY = struct RegistryKey*;
using LSTATUS = LONG;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(0x80000000))

inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_SZ = 1;

ZAR9_SYSTEM_CALL LSTATUS RegCreateKeyExW(HKEY parent, LPCWSTR name, DWORD reserved, LPWSTR keyClass, DWORD options,
                                         REGSAM access, void* security, HKEY* key, DWORD* disposition);
ZAR9_SYSTEM_CALL LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR name, DWORD options, REGSAM access, HKEY* key);
ZAR9_SYSTEM_CALL LSTATUS RegCloseKey(HKEY key);
ZAR9_SYSTEM_CALL LSTATUS RegDeleteTreeW(HKEY parent, LPCWSTR name);
ZAR9_SYSTEM_CALL LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                        DWORD bytes);
ZAR9_SYSTEM_CALL LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                                          DWORD* bytes);
