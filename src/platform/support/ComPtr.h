#pragma once

#include "platform/support/Result.h"

#include <concepts>
#include <utility>

template <class T>
class ComPtr;

template <class Object, class Interface>
HRESULT Query(Object* object, ComPtr<Interface>& out);

template <class Interface, class Object>
ComPtr<Interface> TryQuery(Object* object);

/// Owns one reference to a COM object.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* object) : m_object(object) { AddRefIfSet(); }
    ComPtr(const ComPtr& other) : ComPtr(other.m_object) {}
    ComPtr(ComPtr&& other) noexcept : m_object(other.Detach()) {}
    template <std::derived_from<T> U>
    ComPtr(ComPtr<U> other) : m_object(other.Detach())
    {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller already holds.
    static ComPtr Adopt(T* object)
    {
        ComPtr owner;
        owner.m_object = object;
        return owner;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const ComPtr&) const = default;
    bool operator==(const T* object) const { return m_object == object; }

    void Reset()
    {
        if (T* object = Detach())
            object->Release();
    }

    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

    /// Releases the object and gives the address for an out parameter to fill.
    T** Put()
    {
        Reset();
        return &m_object;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    /// Fills an out parameter with a new reference.
    template <class U>
    HRESULT CopyTo(U** out) const
    {
        RETURN_IF_NULL(out);
        *out = ComPtr(*this).Detach();
        return S_OK;
    }

    /// QueryInterface; E_POINTER when this is empty.
    template <class U>
    HRESULT As(ComPtr<U>& out) const
    {
        return Query(m_object, out);
    }

    /// QueryInterface for callers that need no reason: empty when the object lacks the interface.
    template <class U>
    ComPtr<U> TryAs() const
    {
        return TryQuery<U>(m_object);
    }

private:
    void AddRefIfSet()
    {
        if (m_object)
            m_object->AddRef();
    }

    T* m_object = nullptr;
};

template <class Object, class Interface>
HRESULT Query(Object* object, ComPtr<Interface>& out)
{
    ComPtr<Interface> found;
    const HRESULT result = object ? object->QueryInterface(IidOf<Interface>(), found.PutVoid()) : E_POINTER;
    out = std::move(found);
    return result;
}

template <class Interface, class Object>
ComPtr<Interface> TryQuery(Object* object)
{
    ComPtr<Interface> found;
    Query(object, found);
    return found;
}

template <class Interface>
HRESULT CreateComInstance(REFCLSID clsid, ComPtr<Interface>& out)
{
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IidOf<Interface>(), out.PutVoid());
}

/// COM identity: whether two interface pointers lead to one object.
template <class A, class B>
bool IsSameObject(A* first, B* second)
{
    return TryQuery<IUnknown>(first) == TryQuery<IUnknown>(second);
}
