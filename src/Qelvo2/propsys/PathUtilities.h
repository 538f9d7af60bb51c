// Splitting paths, and where this module and the program lie. Either separator is understood.
// Only a dot in the last element of a path begins an extension.
#pragma once

#include "platform/Win32.h"

#include <string>
#include <string_view>

enum class CaseMode { Keep = 0, Lower = 1, Upper = 2 };

bool DirectoryExists(const wchar_t* path);

/// S_FALSE when there is none; E_INVALIDARG for an empty path.
HRESULT GetFileExtension(std::wstring& out, std::wstring_view path, bool withDot, CaseMode mode = CaseMode::Keep);

/// The new extension may come with or without its dot. An empty one only removes the old and gives S_FALSE.
/// Extensions come from profiles, so one that could lead to another folder or stream is E_INVALIDARG.
HRESULT ChangeFileExtension(std::wstring& path, std::wstring_view extension);

/// E_FAIL for a path that ends in a separator. `path` may be a view of `out`.
HRESULT GetFileNameFromPath(std::wstring& out, std::wstring_view path, bool withExtension,
                            CaseMode mode = CaseMode::Keep);

/// The path of the module that this code is linked into, or only its file name.
HRESULT GetModuleFilePath(std::wstring& out, CaseMode mode, bool fullPath);

/// Folders end in a separator.
HRESULT GetModuleFolder(std::wstring& out, CaseMode mode = CaseMode::Keep);
HRESULT GetExecutableFolder(std::wstring& out, CaseMode mode = CaseMode::Keep);
