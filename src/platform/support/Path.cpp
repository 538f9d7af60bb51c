/*
 * Splits paths at their last separator and converts them for std::filesystem, as they are on
 * Windows and through Narrow and Widen elsewhere.
 */
#include "platform/support/Path.h"

#include "platform/support/Text.h"

std::wstring WithTrailingSeparator(std::wstring_view folder)
{
    std::wstring result(folder);
    // "a/b" gains a separator, while "a/" and an empty text stay unchanged.
    if (!FileNameOf(folder).empty())
        result += kPathSeparator;
    return result;
}

std::wstring_view FolderOf(std::wstring_view path)
{
    // Without a separator, npos + 1 wraps to 0 and the folder is empty.
    return path.substr(0, path.find_last_of(kPathSeparators) + 1);
}

std::wstring_view FileNameOf(std::wstring_view path)
{
    return path.substr(FolderOf(path).size());
}

std::filesystem::path ToFilesystemPath(std::wstring_view path)
{
    if constexpr (kOnWindows)
        return path;
    else
        return Narrow(path);
}

std::wstring FromFilesystemPath(const std::filesystem::path& path)
{
    if constexpr (kOnWindows)
        return path.wstring();
    else
        return Widen(path.string());
}

bool IsSameFile(std::wstring_view first, std::wstring_view second)
{
    std::error_code missing;
    // An error, such as a missing file, gives false instead of throwing.
    return std::filesystem::equivalent(ToFilesystemPath(first), ToFilesystemPath(second), missing);
}
