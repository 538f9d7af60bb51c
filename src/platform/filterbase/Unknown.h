// Reference counting, aggregation and QueryInterface for every COM object of the project.
#pragma once

#include "platform/support/ComPtr.h"
#include "platform/support/Module.h"

#include <atomic>

/// The IUnknown of an object itself, as opposed to that of the object that aggregates it.
struct INonDelegatingUnknown {
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;
};

/// Starts without references, deletes itself with the last one and keeps its module loaded meanwhile.
class CUnknown : public INonDelegatingUnknown {
public:
    explicit CUnknown(IUnknown* outer = nullptr) : m_owner(outer ? outer : &m_inner) {}
    CUnknown(const CUnknown&) = delete;
    virtual ~CUnknown() = default;

    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) NonDelegatingAddRef() override;
    STDMETHODIMP_(ULONG) NonDelegatingRelease() override;

    /// The controlling unknown: the aggregating object, else this one.
    IUnknown* GetOwner() const { return m_owner; }

    /// Hands out one of the object's interfaces with a new reference.
    static HRESULT GetInterface(IUnknown* part, void** object);

    /// For holders of a pointer without a reference: takes one unless the last has already been released.
    bool TryAddRef();

protected:
    /// Runs once, when the last reference is released.
    virtual void FinalRelease() { delete this; }

private:
    struct InnerUnknown final : IUnknown {
        explicit InnerUnknown(CUnknown& object) : self(object) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override
        {
            return self.NonDelegatingQueryInterface(iid, out);
        }
        STDMETHODIMP_(ULONG) AddRef() override { return self.NonDelegatingAddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return self.NonDelegatingRelease(); }

        CUnknown& self;
    };

    ModuleReference m_module;
    InnerUnknown m_inner{*this};
    IUnknown* const m_owner;
    std::atomic<ULONG> m_references = 0;
};

/// The interface that another extends, where that is more than IUnknown.
template <class Interface>
struct ExtendedInterface {
    using Type = void;
};

#define ZAR9_INTERFACE_EXTENDS(Interface, Base)                                                                        \
    template <>                                                                                                        \
    struct ExtendedInterface<Interface> {                                                                              \
        using Type = Base;                                                                                             \
    };

/// Adds interfaces to a class derived from CUnknown, with their IUnknown methods and their place in QueryInterface:
///
///     class CReader : public Implements<CBaseFilter, IFileSourceFilter, IMediaSeeking> {
template <class Base, class... Interfaces>
class Implements : public Base, public Interfaces... {
public:
    using Base::Base;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return this->GetOwner()->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->GetOwner()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return this->GetOwner()->Release(); }

    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        IUnknown* part = nullptr;
        (void)((Answers<Interfaces>(iid) && (part = static_cast<Interfaces*>(this))) || ...);
        return part ? CUnknown::GetInterface(part, object) : Base::NonDelegatingQueryInterface(iid, object);
    }

private:
    template <class Interface>
    static bool Answers(REFIID iid)
    {
        if constexpr (std::is_void_v<Interface>)
            return false;
        else
            return iid == IidOf<Interface>() || Answers<typename ExtendedInterface<Interface>::Type>(iid);
    }
};

/// A new object that is not aggregated, with its first reference.
template <class T, class... Arguments>
ComPtr<T> Make(Arguments&&... arguments)
{
    return new T(std::forward<Arguments>(arguments)...);
}
