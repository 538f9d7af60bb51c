// What a COM server writes under HKEY_CLASSES_ROOT.
#pragma once

#include "Qelvo2/components/ModuleDescriptor.h"

/// The entry needs a friendly name and a class ID. E_FAIL at the first key that cannot be written.
HRESULT RegisterComClass(HMODULE module, const MCObjectEntry& entry);
/// Removes what it can, including the key of the type library, and gives S_OK.
HRESULT UnregisterComClass(const MCObjectEntry& entry);

/// These two take the type library in the module, else the ".tlb" file of the same name beside it. `index` is
/// appended to the module's path to choose among several in it. TYPE_E_CANTLOADLIBRARY when there is none.
HRESULT RegisterModuleTypeLib(HMODULE module, std::wstring_view index = {});
HRESULT UnregisterModuleTypeLib(HMODULE module, std::wstring_view index = {});
