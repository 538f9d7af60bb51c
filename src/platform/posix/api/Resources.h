// Resources. Each is an ELF note of its module, so it needs no export: the note's owner is "zar9/<type>/<name>" and
// its type is the language. zar9_add_resource in the build makes one.
#pragma once

#include <zar9/Com.h>

using HRSRC = const struct ResourceNote*;
using HGLOBAL = void*;

#define MAKEINTRESOURCEA(number) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(number)))
#define RT_RCDATA MAKEINTRESOURCEA(10)

/// Language 0 stands for any. Names compare exactly, and the module may not be null.
ZAR9_SYSTEM_CALL HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
ZAR9_SYSTEM_CALL HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
ZAR9_SYSTEM_CALL DWORD SizeofResource(HMODULE module, HRSRC resource);
ZAR9_SYSTEM_CALL HGLOBAL LoadResource(HMODULE module, HRSRC resource);
ZAR9_SYSTEM_CALL void* LockResource(HGLOBAL loaded);
