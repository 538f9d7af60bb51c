/*
 * Loads the built server from the bin folder and makes objects through its exported
 * DllGetClassObject, so that creation does not depend on how the class is registered with COM.
 */
#include "support/Server.h"

#include "platform/support/Module.h"
#include "support/Files.h"

HMODULE ServerModule()
{
    // The static is initialised once, even when threads race for it, and a failed load stays null
    // for the rest of the process.
    static const HMODULE module = LoadLibraryW((BinFolder() + L"ZAR9MediaConverter" + kModuleExtension).c_str());
    return module;
}

HRESULT ServerCanUnloadNow()
{
    return CallEntryPoint(ServerModule(), "DllCanUnloadNow");
}

HRESULT CreateServerObject(REFCLSID clsid, REFIID iid, void** object)
{
    const auto getClassObject = GetExport<LPFNGETCLASSOBJECT>(ServerModule(), "DllGetClassObject");
    RETURN_HR_IF(ResultFromLastError(), !getClassObject);
    ComPtr<IClassFactory> factory;
    RETURN_IF_FAILED(getClassObject(clsid, IID_IClassFactory, factory.PutVoid()));
    return factory->CreateInstance(nullptr, iid, object);
}

std::wstring ExampleProfile(const std::string& name)
{
    return Widen(ZAR9_SOURCE_DIR "/examples/profiles/" + name + ".xml");
}
