// Paths are wide texts. Either separator is understood, and the platform's is appended.
#pragma once

#include "platform/Win32.h"

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr std::wstring_view kPathSeparators = L"\\/";

std::wstring WithTrailingSeparator(std::wstring_view folder);

/// Up to and including the last separator.
std::wstring_view FolderOf(std::wstring_view path);
/// What follows the last separator.
std::wstring_view FileNameOf(std::wstring_view path);

/// For std::filesystem, whose own conversions of wide text depend on the host's locale.
std::filesystem::path ToFilesystemPath(std::wstring_view path);
std::wstring FromFilesystemPath(const std::filesystem::path& path);

/// Whether both paths lead to one existing file, by whatever links or spellings.
bool IsSameFile(std::wstring_view first, std::wstring_view second);
