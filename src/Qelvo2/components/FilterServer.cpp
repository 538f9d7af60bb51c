#include "Qelvo2/components/FilterServer.h"

#include "Qelvo2/components/FilterModuleMetaInfo.h"

HRESULT GetFilterModuleClassObject(const FilterModuleDescriptor& descriptor, REFCLSID clsid, REFIID iid, void** factory)
try {
    return GetTemplateClassObject(GetFilterModuleMetaInfo().GetTemplates(descriptor), clsid, iid, factory);
}
CATCH_RETURN()

HRESULT RegisterFilterModuleServer(const FilterModuleDescriptor& descriptor)
try {
    RETURN_IF_FAILED(GetFilterModuleMetaInfo().Load(&descriptor));
    return RegisterTemplates(GetFilterModuleMetaInfo().GetTemplates(descriptor));
}
CATCH_RETURN()

HRESULT UnregisterFilterModuleServer(const FilterModuleDescriptor& descriptor)
try {
    RETURN_IF_FAILED(GetFilterModuleMetaInfo().Load(&descriptor));
    return UnregisterTemplates(GetFilterModuleMetaInfo().GetTemplates(descriptor));
}
CATCH_RETURN()
