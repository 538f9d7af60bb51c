/*
 * Exports the same kind of entry points for a plain COM server, with creation and registration
 * driven by kSampleServer.
 */
#include "Samples.h"

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory)
{
    return GetServerClassObject(kSampleServer, clsid, iid, factory);
}

STDAPI DllCanUnloadNow()
{
    return CanUnloadModule() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    return RegisterComServer(kSampleServer);
}

STDAPI DllUnregisterServer()
{
    return UnregisterComServer(kSampleServer);
}
