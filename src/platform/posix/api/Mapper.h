// The filter mapper, which finds filters by the media types of their pins.
#pragma once

#include "platform/posix/api/Reserved.h"

struct IBindCtx;
struct IErrorLog;
struct REGFILTERPINS2;
struct REGPINMEDIUM;

ZAR9_INTERFACE_ID(IPropertyBag, "{55272A00-42CB-11CE-8135-00AA004BB851}")
struct IPropertyBag : IUnknown {
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) = 0;
    ZAR9_RESERVED(4)
};

ZAR9_INTERFACE_ID(IMoniker, "{0000000F-0000-0000-C000-000000000046}")
struct IMoniker : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
    ZAR9_RESERVED(7)
    virtual HRESULT BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) = 0;
    virtual HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** storage) = 0;
};

ZAR9_INTERFACE_ID(IEnumMoniker, "{00000102-0000-0000-C000-000000000046}")
struct IEnumMoniker : IUnknown {
    virtual HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumMoniker** copy) = 0;
};

enum {
    MERIT_DO_NOT_USE = 0x200000,
    MERIT_UNLIKELY = 0x400000,
    MERIT_NORMAL = 0x600000,
    MERIT_PREFERRED = 0x800000,
};

struct REGPINTYPES {
    const CLSID* clsMajorType;
    const CLSID* clsMinorType;
};

struct REGFILTERPINS {
    LPWSTR strName;
    BOOL bRendered;
    BOOL bOutput;
    BOOL bZero;
    BOOL bMany;
    const CLSID* clsConnectsToFilter;
    const WCHAR* strConnectsToPin;
    UINT nMediaTypes;
    const REGPINTYPES* lpMediaType;
};

struct REGFILTER2 {
    DWORD dwVersion; ///< Only version 1 is known here.
    DWORD dwMerit;
    struct {
        ULONG cPins;
        const REGFILTERPINS* rgPins;
    };
};

ZAR9_INTERFACE_ID(IFilterMapper2, "{B79BB0B0-33C1-11D1-ABE1-00A0C905F375}")
struct IFilterMapper2 : IUnknown {
    virtual HRESULT CreateCategory(REFCLSID category, DWORD merit, LPCWSTR description) = 0;
    virtual HRESULT UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID clsid) = 0;
    virtual HRESULT RegisterFilter(REFCLSID clsid, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                                   LPCOLESTR instance, const REGFILTER2* filter) = 0;

    /// The types are pairs of major type and subtype.
    virtual HRESULT EnumMatchingFilters(IEnumMoniker** monikers, DWORD flags, BOOL exactMatch, DWORD merit,
                                        BOOL inputNeeded, DWORD inputTypeCount, const GUID* inputTypes,
                                        const REGPINMEDIUM* inputMedium, const CLSID* inputCategory, BOOL rendered,
                                        BOOL outputNeeded, DWORD outputTypeCount, const GUID* outputTypes,
                                        const REGPINMEDIUM* outputMedium, const CLSID* outputCategory) = 0;
};
