// Finding the class factory for a class ID.
#include "platform/posix/graph/Classes.h"

#include "platform/support/ComPtr.h"
#include "platform/support/Module.h"
#include "platform/support/Owned.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

#include <map>
#include <mutex>

namespace {

/// The modules that serve their classes unregistered, when they lie beside this library.
constexpr const wchar_t* kNeighbours[] = {L"ZAR9MediaConverter.so", L"ZAR9Filters.so"};

struct RegisteredFactory {
    CLSID clsid;
    ComPtr<IUnknown> factory;
};

std::mutex g_lock;
std::map<DWORD, RegisteredFactory, std::greater<>> g_factories; ///< By cookie, the latest first.
DWORD g_lastCookie;

ComPtr<IUnknown> FindRegisteredFactory(REFCLSID clsid)
{
    const std::lock_guard lock(g_lock);
    for (const auto& [cookie, registered] : g_factories)
        if (registered.clsid == clsid)
            return registered.factory;
    return {};
}

/// The default value of a key below HKEY_CLASSES_ROOT; empty when there is none.
std::wstring ReadRegistry(const std::wstring& name)
{
    OwnedKey key;
    WCHAR text[4096];
    DWORD bytes = sizeof(text);
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS ||
        RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes) != ERROR_SUCCESS)
        return {};
    return text;
}

HRESULT GetClassObjectFromModule(const std::wstring& path, REFCLSID clsid, REFIID iid, void** factory)
{
    OwnedModule module(LoadLibraryW(path.c_str()));
    const auto getClassObject = GetExport<LPFNGETCLASSOBJECT>(module.Get(), "DllGetClassObject");
    RETURN_HR_IF(CLASS_E_CLASSNOTAVAILABLE, !getClassObject);
    RETURN_IF_FAILED(getClassObject(clsid, iid, factory));
    // There is no CoFreeUnusedLibraries, so a module that has served a class stays.
    (void)module.Detach();
    return S_OK;
}

HRESULT GetClassObjectFromModules(REFCLSID clsid, REFIID iid, void** factory)
{
    static const std::wstring folder(FolderOf(GetModulePath(GetThisModule())));
    for (const wchar_t* name : kNeighbours) {
        const HRESULT result = GetClassObjectFromModule(folder + name, clsid, iid, factory);
        RETURN_HR_IF(result, result != CLASS_E_CLASSNOTAVAILABLE);
    }

    const std::wstring path = ReadRegistry(L"CLSID\\" + GuidToText(clsid) + L"\\InProcServer32");
    return path.empty() ? REGDB_E_CLASSNOTREG : GetClassObjectFromModule(path, clsid, iid, factory);
}

} // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** factory)
try {
    RETURN_HR_IF(E_INVALIDARG, !factory);
    *factory = nullptr;
    RETURN_HR_IF(REGDB_E_CLASSNOTREG, !(context & CLSCTX_INPROC_SERVER));

    if (const ComPtr<IUnknown> registered = FindRegisteredFactory(clsid))
        return registered->QueryInterface(iid, factory);
    const HRESULT result = GetGraphClassObject(clsid, iid, factory);
    return result == CLASS_E_CLASSNOTAVAILABLE ? GetClassObjectFromModules(clsid, iid, factory) : result;
}
CATCH_RETURN()

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    RETURN_IF_NULL(object);
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    RETURN_IF_FAILED(CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.PutVoid()));
    return factory->CreateInstance(outer, iid, object);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie)
try {
    RETURN_HR_IF(E_INVALIDARG, !factory || !cookie);
    const std::lock_guard lock(g_lock);
    *cookie = ++g_lastCookie;
    g_factories[*cookie] = {clsid, factory};
    return S_OK;
}
CATCH_RETURN()

HRESULT CoRevokeClassObject(DWORD cookie)
{
    std::unique_lock lock(g_lock);
    const auto revoked = g_factories.extract(cookie);
    lock.unlock(); // The factory's destructor is foreign code.
    return revoked ? S_OK : E_INVALIDARG;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
try {
    RETURN_HR_IF(E_INVALIDARG, !progId);
    return CLSIDFromString(ReadRegistry(progId + std::wstring(L"\\CLSID")).c_str(), clsid);
}
CATCH_RETURN()
