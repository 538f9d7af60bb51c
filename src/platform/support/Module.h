// The library or program that this code is linked into. Each has counts of its own.
#pragma once

#include "platform/Win32.h"

#include <string>

HMODULE GetThisModule();

/// The full path of a module, or of the program for null; empty on failure.
std::wstring GetModulePath(HMODULE module);

template <class Function>
Function GetExport(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

/// Calls an entry point that takes nothing, as DllRegisterServer; E_NOTIMPL when the module has none of that name.
inline HRESULT CallEntryPoint(HMODULE module, const char* name)
{
    const auto entry = GetExport<LPFNCANUNLOADNOW>(module, name);
    return entry ? entry() : E_NOTIMPL;
}

/// Keeps the module from being unloaded while it lives.
class ModuleReference {
public:
    ModuleReference();
    ModuleReference(const ModuleReference&) = delete;
    ~ModuleReference();
};

/// IClassFactory::LockServer.
void LockModule(bool lock);

/// DllCanUnloadNow: whether no ModuleReference lives and no lock is held.
bool CanUnloadModule();
