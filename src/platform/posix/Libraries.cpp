#include "platform/posix/Errors.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

#include <climits>
#include <dlfcn.h>
#include <link.h>

namespace {

std::filesystem::path PathOf(HMODULE module)
{
    std::error_code unreadable;
    const link_map* map = nullptr;
    if (!module || (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && !*map->l_name))
        return std::filesystem::read_symlink("/proc/self/exe", unreadable);

    // The name is the one given to dlopen; the origin still holds after the working folder has changed.
    char origin[PATH_MAX];
    if (!map || dlinfo(module, RTLD_DI_ORIGIN, origin) != 0)
        return {};
    return std::filesystem::weakly_canonical(origin, unreadable) / std::filesystem::path(map->l_name).filename();
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR path)
{
    void* library = path && *path ? dlopen(Narrow(path).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    return library ? static_cast<HMODULE>(library) : Fail<HMODULE>(ERROR_MOD_NOT_FOUND);
}

BOOL FreeLibrary(HMODULE module)
{
    return module && dlclose(module) == 0 ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    void* symbol = module ? dlsym(module, name) : nullptr;
    return symbol ? reinterpret_cast<FARPROC>(symbol) : Fail<FARPROC>(ERROR_PROC_NOT_FOUND);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD capacity)
{
    const std::wstring found = FromFilesystemPath(PathOf(module));
    if (found.empty() || capacity == 0)
        return Fail<DWORD>(found.empty() ? ERROR_MOD_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
    path[found.copy(path, capacity - 1)] = L'\0';
    return found.size() < capacity ? static_cast<DWORD>(found.size()) : Fail(ERROR_INSUFFICIENT_BUFFER, capacity);
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR address, HMODULE* module)
{
    if (!module || flags != (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))
        return Fail(ERROR_INVALID_PARAMETER);

    // The GNU loader's handles are its link maps.
    Dl_info info;
    void* map = nullptr;
    const bool found = dladdr1(address, &info, &map, RTLD_DL_LINKMAP) != 0;
    *module = static_cast<HMODULE>(map);
    return found ? TRUE : Fail(ERROR_MOD_NOT_FOUND);
}
