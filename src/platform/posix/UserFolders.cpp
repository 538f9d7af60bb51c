#include "platform/posix/UserFolders.h"

#include "platform/support/Result.h"
#include "platform/support/Text.h"

#include <cstdlib>
#include <unistd.h>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string WorkFolder()
{
    for (const std::string& folder : {UserFolder("XDG_CACHE_HOME", "/.cache"), Variable("TMPDIR")})
        if (access(folder.c_str(), W_OK | X_OK) == 0)
            return folder;
    return "/tmp";
}

} // namespace

std::string UserFolder(const char* variable, const char* belowHome)
{
    if (std::string folder = Variable(variable); !folder.empty())
        return folder;
    const std::string home = Variable("HOME");
    return home.empty() ? home : home + belowHome;
}

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path)
try {
    RETURN_HR_IF(E_INVALIDARG, !path || (folder != CSIDL_LOCAL_APPDATA && folder != CSIDL_PROGRAM_FILES_COMMON));
    const std::wstring found = folder == CSIDL_LOCAL_APPDATA ? Widen(WorkFolder()) : L"/usr/local/lib";
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE), found.size() >= MAX_PATH);
    path[found.copy(path, found.size())] = L'\0';
    return S_OK;
}
CATCH_RETURN()

BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL)
{
    return SUCCEEDED(SHGetFolderPathW(owner, folder, nullptr, SHGFP_TYPE_CURRENT, path));
}
