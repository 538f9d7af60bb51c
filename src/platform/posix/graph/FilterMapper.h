/*
 * Declares the mapper through which filters are registered and searched for. Its objects hold no
 * data of their own, so a filter registered through one is found through any other.
 */
#pragma once

#include "platform/DirectShow.h"

/// Knows the general splitter and decoder, and whatever this process registers. It has no categories or mediums.
class CFilterMapper : public Implements<CUnknown, IFilterMapper2> {
public:
    using Implements::Implements;

    STDMETHODIMP CreateCategory(REFCLSID, DWORD, LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID clsid) override;
    // Registering a class again replaces its entry. The moniker and category must be null.
    STDMETHODIMP RegisterFilter(REFCLSID clsid, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                                LPCOLESTR instance, const REGFILTER2* filter) override;
    // The type arrays hold pairs of major type and subtype, and the counts are in pairs. Matches
    // come with the highest merit first.
    STDMETHODIMP EnumMatchingFilters(IEnumMoniker** monikers, DWORD flags, BOOL exactMatch, DWORD merit,
                                     BOOL inputNeeded, DWORD inputTypeCount, const GUID* inputTypes,
                                     const REGPINMEDIUM* inputMedium, const CLSID* inputCategory, BOOL rendered,
                                     BOOL outputNeeded, DWORD outputTypeCount, const GUID* outputTypes,
                                     const REGPINMEDIUM* outputMedium, const CLSID* outputCategory) override;
};
