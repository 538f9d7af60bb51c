#pragma once

#include "platform/filterbase/Unknown.h"

#include <functional>

/// The class factory of any class derived from CUnknown.
class CClassFactory : public Implements<CUnknown, IClassFactory> {
public:
    /// Returns a new object without references, or null. Either may come with a failure code in `result`.
    using CreateFunction = std::function<CUnknown*(IUnknown* outer, HRESULT* result)>;

    explicit CClassFactory(CreateFunction create) : m_create(std::move(create)) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    CreateFunction m_create;
};
