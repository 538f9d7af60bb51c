#pragma once

#include "platform/filterbase/ClassFactory.h"

/// While it lives, CoCreateInstance makes the class with the given function: the way to put a fake in a filter's place.
class ScopedClass {
public:
    /// `create` returns a new object without references, or null to fail.
    ScopedClass(REFCLSID clsid, std::function<CUnknown*()> create)
        : ScopedClass(clsid, [create](IUnknown*, HRESULT*) { return create(); })
    {}
    /// `create` may also report why it fails.
    ScopedClass(REFCLSID clsid, CClassFactory::CreateFunction create)
    {
        const auto factory = Make<CClassFactory>(std::move(create));
        CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
    }
    ScopedClass(const ScopedClass&) = delete;
    ~ScopedClass() { CoRevokeClassObject(m_cookie); }

private:
    DWORD m_cookie = 0;
};
