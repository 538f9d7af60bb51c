#pragma once

#include "platform/filterbase/ClassFactory.h"

#include <atomic>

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

/// While it lives, counts the objects that CoCreateInstance makes of a class, which the class's own factory still
/// makes: the way to tell whether a filter took part in what ran meanwhile.
class CountedClass {
public:
    explicit CountedClass(REFCLSID clsid)
    {
        ComPtr<IClassFactory> real;
        if (FAILED(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, real.PutVoid())))
            return;
        m_factory = Make<Factory>(std::move(real));
        CoRegisterClassObject(clsid, m_factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
    }
    CountedClass(const CountedClass&) = delete;
    ~CountedClass()
    {
        if (m_factory)
            CoRevokeClassObject(m_cookie);
    }

    /// None where the class has no factory.
    int Made() const { return m_factory ? m_factory->made.load() : 0; }

private:
    class Factory : public Implements<CUnknown, IClassFactory> {
    public:
        explicit Factory(ComPtr<IClassFactory> real) : m_real(std::move(real)) {}

        STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
        {
            const HRESULT result = m_real->CreateInstance(outer, iid, object);
            made += SUCCEEDED(result);
            return result;
        }
        STDMETHODIMP LockServer(BOOL lock) override { return m_real->LockServer(lock); }

        std::atomic<int> made = 0;

    private:
        const ComPtr<IClassFactory> m_real;
    };

    ComPtr<Factory> m_factory;
    DWORD m_cookie = 0;
};
