#include "Qelvo2/components/ComServer.h"

#include "Qelvo2/components/ModuleMetaInfo.h"
#include "Qelvo2/components/Registration.h"
#include "platform/filterbase/ClassFactory.h"

namespace {

class CMCClassFactory : public CClassFactory {
public:
    explicit CMCClassFactory(const MCObjectEntry& entry) : CClassFactory(entry.create) {}

    /// Its IUnknown is the very pointer of its IClassFactory, and callers may use the one as the other.
    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        return CClassFactory::NonDelegatingQueryInterface(iid == IID_IUnknown ? IID_IClassFactory : iid, object);
    }
};

HRESULT AddTypeLib(HMODULE module)
{
    const HRESULT result = RegisterModuleTypeLib(module);
    return result == TYPE_E_CANTLOADLIBRARY ? S_OK : result;
}

HRESULT RemoveTypeLib(HMODULE module)
{
    const HRESULT result = UnregisterModuleTypeLib(module);
    const bool wasDenied = result == TYPE_E_REGISTRYACCESS || result == E_ACCESSDENIED;
    if (wasDenied)
        UnregisterModuleTypeLib(module);
    return wasDenied || result == TYPE_E_CANTLOADLIBRARY ? S_OK : result;
}

/// The one type library of a module is taken back with its first class.
HRESULT ForEachNamedClass(const ComServerDescriptor& descriptor, HRESULT (*step)(const MCObjectEntry&, bool isFirst))
try {
    const std::span<const MCObjectEntry> entries = GetModuleMetaInfo().GetObjects(descriptor);
    RETURN_HR_IF(E_FAIL, entries.empty());
    for (const MCObjectEntry& entry : entries) {
        if (entry.friendlyName && entry.clsid)
            RETURN_IF_FAILED(step(entry, &entry == entries.data()));
    }
    return S_OK;
}
CATCH_RETURN()

} // namespace

HRESULT GetServerClassObject(const ComServerDescriptor& descriptor, REFCLSID clsid, REFIID iid, void** factory)
try {
    RETURN_IF_NULL(factory);
    *factory = nullptr;
    RETURN_HR_IF(E_NOINTERFACE, iid != IID_IUnknown && iid != IID_IClassFactory);
    const MCObjectEntry* entry = CModuleMetaInfo::FindIn(GetModuleMetaInfo().GetObjects(descriptor), clsid);
    RETURN_HR_IF(CLASS_E_CLASSNOTAVAILABLE, !entry);
    return Make<CMCClassFactory>(*entry)->QueryInterface(iid, factory);
}
CATCH_RETURN()

HRESULT RegisterComServer(const ComServerDescriptor& descriptor)
{
    RETURN_IF_FAILED(ForEachNamedClass(
        descriptor, [](const MCObjectEntry& entry, bool) { return RegisterComClass(GetThisModule(), entry); }));
    // Last, since each class names the module as the library's 32-bit file, which carries no library: registering
    // the type library names the ".tlb" there.
    return AddTypeLib(GetThisModule());
}

HRESULT UnregisterComServer(const ComServerDescriptor& descriptor)
{
    return ForEachNamedClass(descriptor, [](const MCObjectEntry& entry, bool isFirst) {
        if (isFirst)
            RETURN_IF_FAILED(RemoveTypeLib(GetThisModule()));
        return UnregisterComClass(entry);
    });
}
