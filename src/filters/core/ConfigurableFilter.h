#pragma once

#include "platform/filterbase/Filter.h"

/// A filter whose settings belong under Lock().
class CConfigurableFilter : public CBaseFilter {
public:
    using CBaseFilter::CBaseFilter;

protected:
    /// The body of a COM method that stores a setting.
    template <class T>
    HRESULT Store(T& setting, std::type_identity_t<T> value)
    {
        const AutoLock lock(Lock());
        setting = std::move(value);
        return S_OK;
    }

    /// The same for a setting that has a range.
    template <class T>
    HRESULT StoreBetween(T& setting, T value, std::type_identity_t<T> least, std::type_identity_t<T> most)
    {
        return value < least || value > most ? E_INVALIDARG : Store(setting, value);
    }
};
