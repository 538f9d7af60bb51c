// The exports of a COM server, given its descriptor. None of them throws, and the first call builds the table.
//
//     constexpr MCObjectEntry kObjects[] = {
//         {L"Thing object", L"Thing.object", L"Thing.object.1", &CLSID_Thing, &kLibrary, CreateStandAlone<CThing>,
//         true},
//     };
//     constexpr ComServerDescriptor kModule{.moduleId = kModuleId, .staticEntries = kObjects, .libraryId = kLibrary};
#pragma once

#include "Qelvo2/components/ModuleDescriptor.h"

using ComServerDescriptor = MCModuleDescriptor<MCObjectEntry>;

HRESULT GetServerClassObject(const ComServerDescriptor& descriptor, REFCLSID clsid, REFIID iid, void** factory);

/// These two cover every class with a friendly name, and the type library if one lies beside the module.
HRESULT RegisterComServer(const ComServerDescriptor& descriptor);
HRESULT UnregisterComServer(const ComServerDescriptor& descriptor);
