// The classes that the library serves, and its exports.
#include "Qelvo2/MediaConverter/Converter.h"
#include "Qelvo2/MediaConverter/Job.h"
#include "Qelvo2/MediaConverter/Job2.h"
#include "Qelvo2/MediaConverter/ProcessorManager.h"
#include "Qelvo2/MediaConverter/ProfileManager.h"
#include "Qelvo2/MediaConverter/SampleProfile.h"
#include "Qelvo2/components/ComServer.h"

namespace {

// The converter's constructor takes `result`, so it has a creator of its own beside
// CreateStandAlone.
CMCUnknown* CreateConverter(IUnknown*, HRESULT* result)
{
    return new CZAR9MediaConverterImpl(result);
}

// `name` must be a string literal, since the suffixes are joined to it at compile time:
// L"CZAR9MediaConverter" gives "CZAR9MediaConverter object", "CZAR9MediaConverter.object" and
// "CZAR9MediaConverter.object.1". The CLSID is stored by address, so it has to name an object that
// outlives the table.
#define OBJECT_ENTRY(name, clsid, create)                                                                              \
    MCObjectEntry                                                                                                      \
    {                                                                                                                  \
        name " object", name ".object", name ".object.1", &clsid, &LIBID_ZAR9MediaConverter, create, true              \
    }

// The names need not match the C++ classes, as CIZAR9MediaConverterJob shows. Changing one changes
// the strings under which the object is known outside the library.
constexpr MCObjectEntry kObjects[] = {
    OBJECT_ENTRY(L"CZAR9MediaConverter", CLSID_ZAR9MediaConverter, CreateConverter),
    OBJECT_ENTRY(L"CZAR9MediaConverterSampleProfile", CLSID_ZAR9MediaConverterSampleProfile,
                 CreateStandAlone<CZAR9MediaConverterSampleProfileImpl>),
    OBJECT_ENTRY(L"CIZAR9MediaConverterJob", CLSID_ZAR9MediaConverterJob, CreateStandAlone<CZAR9MediaConverterJobImpl>),
    OBJECT_ENTRY(L"CIZAR9MediaConverterJob2", CLSID_ZAR9MediaConverterJob2,
                 CreateStandAlone<CZAR9MediaConverterJob2Impl>),
    OBJECT_ENTRY(L"CZAR9MediaConverterProfileManagerImpl", CLSID_ZAR9MediaConverterProfileManager,
                 CreateStandAlone<CZAR9MediaConverterProfileManagerImpl>),
    OBJECT_ENTRY(L"ZAR9MediaConverterProcessorManager", CLSID_ZAR9MediaConverterProcessorManager,
                 CreateStandAlone<CZAR9MediaConverterProcessorManager>),
};

// Serving, registering and unregistering read this one descriptor, so an entry in kObjects covers
// all three.
constexpr ComServerDescriptor kModule{
    .moduleId = "{A5F66504-AEB2-4C1F-AD90-AC06272BBF2A}"_guid,
    .staticEntries = kObjects,
    .libraryId = LIBID_ZAR9MediaConverter,
};

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory)
{
    return GetServerClassObject(kModule, clsid, iid, factory);
}

STDAPI DllCanUnloadNow()
{
    // COM may free the library on S_OK and keeps it loaded on S_FALSE, so objects still in use do
    // not lose their code.
    return CanUnloadModule() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    return RegisterComServer(kModule);
}

STDAPI DllUnregisterServer()
{
    return UnregisterComServer(kModule);
}
