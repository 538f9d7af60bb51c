/*
 * Serves and registers a module's classes from one table of templates. GetTemplateClassObject
 * finds the entry for a CLSID and wraps its create function in a class factory. Registration walks
 * the named entries twice, first for the COM registry keys and then for the filter mapper; removal
 * takes the opposite order. A walk stops at the first failure and does not undo the entries before
 * it.
 */
#include "platform/filterbase/FactoryTemplate.h"

#include "platform/filterbase/ClassFactory.h"
#include "platform/support/Owned.h"
#include "platform/support/Registry.h"

namespace {

constexpr DWORD kFilterDataVersion = 1;

// Lets a removal be repeated: what is already gone counts as success.
HRESULT IgnoringAbsence(HRESULT result)
{
    return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : result;
}

HRESULT RegisterComClass(const CFactoryTemplate& entry)
{
    const std::wstring serverKey = ClassKey(*entry.clsid) + L"\\InprocServer32";
    RETURN_IF_FAILED(SetRegistryText(ClassKey(*entry.clsid), nullptr, entry.name));
    RETURN_IF_FAILED(SetRegistryText(serverKey, nullptr, GetModulePath(GetThisModule())));
    // With Both, COM creates the object directly in the caller's apartment, whether
    // single-threaded or multithreaded.
    return SetRegistryText(serverKey, L"ThreadingModel", L"Both");
}

HRESULT UnregisterComClass(const CFactoryTemplate& entry)
{
    // Takes the InprocServer32 subkey along with the class key.
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(*entry.clsid).c_str());
    return IgnoringAbsence(HRESULT_FROM_WIN32(status));
}

HRESULT UpdateMapper(const CFactoryTemplate& entry, bool registered)
{
    const MCFilterSetup* setup = entry.setup;
    if (!setup || !setup->canBeRegistered || !setup->clsid)
        return S_OK;

    ComPtr<IFilterMapper2> mapper;
    RETURN_IF_FAILED(CreateComInstance(CLSID_FilterMapper2, mapper));
    // Also runs before a registration, to clear an earlier one; its result is then ignored.
    const HRESULT removed = mapper->UnregisterFilter(nullptr, nullptr, *setup->clsid);
    if (!registered)
        return IgnoringAbsence(removed);

    REGFILTER2 filter{kFilterDataVersion, setup->merit};
    // Version 1 of REGFILTER2 selects these two union members.
    filter.cPins = setup->pinCount;
    filter.rgPins = setup->pins;
    return IgnoringAbsence(mapper->RegisterFilter(*setup->clsid, setup->name, nullptr, nullptr, nullptr, &filter));
}

HRESULT ForEachNamed(FactoryTemplates templates, HRESULT (*step)(const CFactoryTemplate&))
try {
    // Whoever registers a module need not have initialised COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Balances only a CoInitializeEx that succeeded. S_FALSE, for COM already initialised, counts
    // as success; RPC_E_CHANGED_MODE does not.
    const ScopeExit leaveCom([&] {
        if (SUCCEEDED(com))
            CoUninitialize();
    });

    for (const CFactoryTemplate& entry : templates) {
        if (entry.name && entry.clsid)
            RETURN_IF_FAILED(step(entry));
    }
    return S_OK;
}
CATCH_RETURN()

} // namespace

HRESULT GetTemplateClassObject(FactoryTemplates templates, REFCLSID clsid, REFIID iid, void** factory)
try {
    RETURN_IF_NULL(factory);
    *factory = nullptr;
    for (const CFactoryTemplate& entry : templates) {
        // The temporary drops its reference at the end of the statement, so the factory lives on
        // only if QueryInterface gave the caller one.
        if (entry.clsid && entry.create && *entry.clsid == clsid)
            return Make<CClassFactory>(entry.create)->QueryInterface(iid, factory);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}
CATCH_RETURN()

HRESULT RegisterTemplates(FactoryTemplates templates)
{
    RETURN_IF_FAILED(ForEachNamed(templates, RegisterComClass));
    return ForEachNamed(templates, [](const CFactoryTemplate& entry) { return UpdateMapper(entry, true); });
}

HRESULT UnregisterTemplates(FactoryTemplates templates)
{
    // The mapper goes first, so a failure there leaves the COM keys in place.
    RETURN_IF_FAILED(ForEachNamed(templates, [](const CFactoryTemplate& entry) { return UpdateMapper(entry, false); }));
    return ForEachNamed(templates, UnregisterComClass);
}
