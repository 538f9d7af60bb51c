// How a filter module lists its classes, and the class factory and self-registration that work from that list.
#pragma once

#include "platform/DirectShow.h"

#include <span>

using AMOVIESETUP_MEDIATYPE = REGPINTYPES;
using AMOVIESETUP_PIN = REGFILTERPINS;

/// What the filter mapper is told of a filter.
struct MCFilterSetup {
    const CLSID* clsid = nullptr;
    const GUID* libraryId = nullptr;
    const WCHAR* name = nullptr;
    DWORD merit = MERIT_DO_NOT_USE;
    const WCHAR* additionalInformation = nullptr;
    UINT pinCount = 0;
    const AMOVIESETUP_PIN* pins = nullptr;
    bool canBeRegistered = false;
    bool showXmlPage = false;
    bool showAboutPage = false;
};

struct CFactoryTemplate {
    /// Returns a new object without references, or null. Either may come with a failure code in `result`.
    using CreateFunction = CUnknown* (*)(IUnknown* outer, HRESULT* result);
    using InitFunction = void (*)(BOOL loading, const CLSID* clsid);

    const WCHAR* name = nullptr; ///< A class without a name is served but never registered.
    const CLSID* clsid = nullptr;
    CreateFunction create = nullptr;
    InitFunction init = nullptr;
    const MCFilterSetup* setup = nullptr; ///< Null for a class that is no filter.
};

using FactoryTemplates = std::span<const CFactoryTemplate>;

/// DllGetClassObject.
HRESULT GetTemplateClassObject(FactoryTemplates templates, REFCLSID clsid, REFIID iid, void** factory);

/// Registers the named templates as COM classes of this module, and those that can be with the filter mapper too.
HRESULT RegisterTemplates(FactoryTemplates templates);
HRESULT UnregisterTemplates(FactoryTemplates templates);
