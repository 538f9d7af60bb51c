/*
 * Exports the COM entry points of a filter module; class creation and registration both work from
 * the one table kSampleFilters.
 */
#include "Samples.h"

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory)
{
    return GetFilterModuleClassObject(kSampleFilters, clsid, iid, factory);
}

STDAPI DllCanUnloadNow()
{
    return CanUnloadModule() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    return RegisterFilterModuleServer(kSampleFilters);
}

STDAPI DllUnregisterServer()
{
    return UnregisterFilterModuleServer(kSampleFilters);
}
