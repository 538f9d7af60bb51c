// Windows has no links that survive copying, so a copy of this tiny library stands under each of the filter module's
// other file names. It loads the module from its own folder and leaves it loaded, so it may itself go at any time.
#include <zar9/Com.h>

#include <cwchar>

extern "C" IMAGE_DOS_HEADER __ImageBase;

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory)
{
    constexpr wchar_t kTarget[] = FORWARDER_TARGET;
    constexpr DWORD kCapacity = 4096;
    wchar_t path[kCapacity + std::size(kTarget)];
    const DWORD length = GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, kCapacity);
    wchar_t* separator = length > 0 && length < kCapacity ? std::wcsrchr(path, L'\\') : nullptr;
    if (!separator)
        return CLASS_E_CLASSNOTAVAILABLE;

    std::wcscpy(separator + 1, kTarget);
    const HMODULE module = LoadLibraryW(path);
    void* entry = module ? reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")) : nullptr;
    return entry ? reinterpret_cast<LPFNGETCLASSOBJECT>(entry)(clsid, iid, factory) : CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow()
{
    return S_OK;
}

// Only the module itself is registered.

STDAPI DllRegisterServer()
{
    return E_NOTIMPL;
}

STDAPI DllUnregisterServer()
{
    return E_NOTIMPL;
}
