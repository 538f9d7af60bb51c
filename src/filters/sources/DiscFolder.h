#pragma once

#include "platform/support/Path.h"
#include "platform/support/Result.h"

/// A disc is named by its folder or by any file in it.
inline HRESULT FindDiscFolder(const std::wstring& path, std::filesystem::path& folder)
{
    std::error_code error;
    folder = std::filesystem::absolute(ToFilesystemPath(path), error);
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), !std::filesystem::exists(folder, error));
    if (!std::filesystem::is_directory(folder, error))
        folder = folder.parent_path();
    return S_OK;
}
