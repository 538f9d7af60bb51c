/*
 * Runs commands in /bin/sh and translates paths for it. The Windows build borrows both services
 * from functions that Wine's ntdll and kernel32 export; the other uses the C library and needs
 * only a change of encoding.
 */
#include "support/media/Shell.h"

#include "platform/support/Text.h"

#ifdef _WIN32

#include "platform/support/Module.h"
#include "platform/support/Path.h"

int RunShell(const std::string& command)
{
    using Spawn = LONG(WINAPI*)(const char* const* arguments, int wait);
    const char* const arguments[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    return GetExport<Spawn>(GetModuleHandleW(L"ntdll"), "__wine_unix_spawnvp")(arguments, true);
}

std::string ShellPath(const std::wstring& path)
{
    using Translate = char* (*)(const wchar_t* path);
    char* translated = GetExport<Translate>(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")(path.c_str());
    // Wine translates no path through a folder that is still to be made.
    const std::wstring_view name = FileNameOf(path);
    // Strips the last name and its separator and translates the parent instead, again and again
    // until a folder is found that Wine can translate.
    std::string result =
        translated ? translated : ShellPath(path.substr(0, path.size() - name.size() - 1)) + "/" + Narrow(name);
    HeapFree(GetProcessHeap(), 0, translated);
    return result;
}

#else

#include <sys/wait.h>

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code: on Linux, exit code 3 arrives as 768. A
    // shell ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ShellPath(const std::wstring& path)
{
    return Narrow(path);
}

#endif
