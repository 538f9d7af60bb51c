/*
 * Finds the module that holds this code and counts what keeps it loaded. Live ModuleReference
 * objects and server locks are counted apart, and unloading needs both at zero.
 */
#include "platform/support/Module.h"

#include <atomic>

namespace {

std::atomic<int> g_objectCount;
std::atomic<int> g_lockCount;

} // namespace

HMODULE GetThisModule()
{
    HMODULE module = nullptr;
    // The counter's address lies in this module, which identifies it. The reference count is
    // unchanged, so callers must not free the handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&g_objectCount), &module);
    return module;
}

std::wstring GetModulePath(HMODULE module)
{
    constexpr DWORD kCapacity = 4096;
    std::wstring path(kCapacity, L'\0');
    const DWORD length = GetModuleFileNameW(module, path.data(), kCapacity);
    // A truncated path reports the full capacity as its length and so comes back empty.
    return path.substr(0, length < kCapacity ? length : 0);
}

ModuleReference::ModuleReference()
{
    ++g_objectCount;
}

ModuleReference::~ModuleReference()
{
    --g_objectCount;
}

void LockModule(bool lock)
{
    g_lockCount += lock ? 1 : -1;
}

bool CanUnloadModule()
{
    return g_objectCount == 0 && g_lockCount == 0;
}
