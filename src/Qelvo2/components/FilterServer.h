// The exports of a filter module, given its descriptor. None of them throws.
#pragma once

#include "Qelvo2/components/ModuleDescriptor.h"
#include "platform/filterbase/FactoryTemplate.h"

/// A template without a name is served but never registered. One without setup data is described as a property page.
using FilterModuleDescriptor = MCModuleDescriptor<CFactoryTemplate>;

HRESULT GetFilterModuleClassObject(const FilterModuleDescriptor& descriptor, REFCLSID clsid, REFIID iid,
                                   void** factory);
HRESULT RegisterFilterModuleServer(const FilterModuleDescriptor& descriptor);
HRESULT UnregisterFilterModuleServer(const FilterModuleDescriptor& descriptor);
