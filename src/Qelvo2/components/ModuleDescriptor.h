// What a module says about itself in its code.
#pragma once

#include "Qelvo2/components/MCUnknown.h"

#include <span>

/// One class of a COM server. A text may be null.
struct MCObjectEntry {
    const WCHAR* friendlyName = nullptr; ///< A class without one is served but never registered.
    const WCHAR* versionIndependentProgId = nullptr;
    const WCHAR* progId = nullptr;
    const CLSID* clsid = nullptr; ///< Null in an empty entry.
    const GUID* libraryId = nullptr;
    /// Returns a new object without references, or null. Either may come with a failure code in `result`.
    CMCUnknown* (*create)(IUnknown* outer, HRESULT* result) = nullptr;
    bool canBeRegistered = false; ///< Only reported.
    const WCHAR* additionalInformation = nullptr;
};

/// The create function of a class that ignores any outer unknown and whose construction fails only by throwing.
template <class Class>
CMCUnknown* CreateStandAlone(IUnknown*, HRESULT*)
{
    return new Class;
}

inline constexpr uint32_t kModuleDescriptorSize = 40;

/// Entry is MCObjectEntry for a COM server and CFactoryTemplate for a filter module. The entries must outlive every
/// use of the module.
template <class Entry>
struct MCModuleDescriptor {
    uint32_t size = kModuleDescriptorSize; ///< Marks this form of descriptor, on every target.
    GUID moduleId{};
    std::span<const Entry> staticEntries;
    int32_t capacity = 256; ///< Of the run-time table, which also holds the module's information class.
    bool canBeRegistered = true;
    GUID libraryId{};
};
