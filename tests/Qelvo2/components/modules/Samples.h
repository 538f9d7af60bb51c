// The tables of the two sample modules.
#pragma once

#include "Qelvo2/components/ComServer.h"
#include "Qelvo2/components/FilterServer.h"
#include "platform/filterbase/Filter.h"
#include "platform/support/Bstr.h"

inline constexpr GUID kSampleModuleId = "{5A3B1E00-0000-4000-8000-000000000001}"_guid;
inline constexpr GUID kSampleLibrary = "{5A3B1E00-0000-4000-8000-000000000002}"_guid;
inline constexpr CLSID kThingClass = "{5A3B1E00-0000-4000-8000-000000000003}"_guid;
inline constexpr CLSID kFilterClass = "{5A3B1E00-0000-4000-8000-000000000004}"_guid;
inline constexpr CLSID kUnnamedClass = "{5A3B1E00-0000-4000-8000-000000000005}"_guid;
inline constexpr CLSID kOtherClass = "{5A3B1E00-0000-4000-8000-000000000006}"_guid; ///< In neither table.
/// The class of the component "Test render".
inline constexpr CLSID kTestRendererClass = "{42225D2E-DEAF-4421-9D88-890BB51314CA}"_guid;

class CThing : public Implements<CMCUnknown, IPersist> {
    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        *clsid = kThingClass;
        return S_OK;
    }
};

// Hands back an object and a failure code at once. A caller that looks at the pointer alone would
// take this for success and one that looks at the code alone would leak the object.
inline CMCUnknown* CreateAndFail(IUnknown*, HRESULT* result)
{
    *result = E_ABORT;
    return new CThing;
}

// The first name holds a Latin letter outside ASCII and a Chinese character, which a conversion
// through ASCII would lose. The second entry gives a class ID and a creator and leaves the rest at
// its defaults.
inline constexpr MCObjectEntry kSampleObjects[] = {
    {L"Th\u00EFng \u4E2D", L"Sample.object", L"Sample.object.1", &kThingClass, &kSampleLibrary,
     CreateStandAlone<CThing>, true},
    {.clsid = &kUnnamedClass, .create = CreateAndFail},
};
inline constexpr ComServerDescriptor kSampleServer{.moduleId = kSampleModuleId, .staticEntries = kSampleObjects};

/// Its vendor text is the path of its module and how many filters that has made since it was loaded: "path#1".
class CSampleFilter : public CBaseFilter {
public:
    static CUnknown* Create(IUnknown* outer, HRESULT*) { return new CSampleFilter(kFilterClass, outer); }

private:
    using CBaseFilter::CBaseFilter;

    STDMETHODIMP QueryVendorInfo(LPWSTR* vendor) override
    {
        // The caller owns the returned text and frees it as COM task memory.
        return CopyToTaskMemory(GetModulePath(GetThisModule()) + L"#" + std::to_wstring(m_number), vendor);
    }

    // Each DLL built with this header has its own copy, so a freshly loaded module counts from 0
    // and its first filter gets 1.
    static inline int s_made = 0;
    const int m_number = ++s_made;
};

// The module and library IDs merely serve as a major type and a subtype here.
inline constexpr AMOVIESETUP_MEDIATYPE kSampleType = {&kSampleModuleId, &kSampleLibrary};
inline constexpr AMOVIESETUP_PIN kSamplePin = {
    const_cast<WCHAR*>(L"In"), TRUE, FALSE, FALSE, TRUE, nullptr, nullptr, 1, &kSampleType};
inline constexpr MCFilterSetup kSampleSetup = {
    &kFilterClass, nullptr, L"Sample", MERIT_UNLIKELY, L"More", 1, &kSamplePin, true, false, true};

// The second entry has neither name nor setup data. Both share one creator, which passes
// kFilterClass whichever class was asked for.
inline constexpr CFactoryTemplate kSampleTemplates[] = {
    {L"Sample", &kFilterClass, CSampleFilter::Create, nullptr, &kSampleSetup},
    {nullptr, &kTestRendererClass, CSampleFilter::Create},
};
inline constexpr FilterModuleDescriptor kSampleFilters{.moduleId = kSampleModuleId, .staticEntries = kSampleTemplates};
