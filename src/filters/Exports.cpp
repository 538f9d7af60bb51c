/*
 * Serves COM's requests for class objects, unloading and registration by handing a descriptor, the
 * module ID with the class table, to the shared filter-module helpers. Where that table is needed,
 * exceptions are turned into HRESULTs before they reach COM.
 */
#include "Qelvo2/components/FilterServer.h"
#include "filters/FilterClasses.h"
#include "filters/av/Handles.h"

namespace {

FilterModuleDescriptor Descriptor()
{
    return {.moduleId = "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3F00}"_guid, .staticEntries = GetFilterClasses()};
}

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory)
try {
    SilenceAvLog();
    return GetFilterModuleClassObject(Descriptor(), clsid, iid, factory);
}
CATCH_RETURN()

STDAPI DllCanUnloadNow()
{
    // S_FALSE makes COM keep the DLL loaded.
    return CanUnloadModule() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
try {
    return RegisterFilterModuleServer(Descriptor());
}
CATCH_RETURN()

STDAPI DllUnregisterServer()
try {
    return UnregisterFilterModuleServer(Descriptor());
}
CATCH_RETURN()
