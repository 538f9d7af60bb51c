// Owners of what the system hands out.
#pragma once

#include "platform/support/Result.h"

#include <utility>

/// Owns a handle or block that is null when absent and is given back by calling Free on it.
template <class Handle, auto Free>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : m_handle(handle) {}
    Owned(Owned&& other) noexcept : m_handle(other.Detach()) {}
    ~Owned() { Reset(); }

    Owned& operator=(Owned other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }

    Handle Get() const { return m_handle; }
    Handle operator->() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    [[nodiscard]] Handle Detach() { return std::exchange(m_handle, nullptr); }

    void Reset()
    {
        if (m_handle)
            Free(Detach());
    }

    /// Frees what is held and gives the address for an out parameter to fill.
    Handle* Put()
    {
        Reset();
        return &m_handle;
    }

private:
    Handle m_handle = nullptr;
};

namespace detail {
// The address of an imported function is no constant on Windows.
inline void FreeTaskMemory(void* block)
{
    CoTaskMemFree(block);
}
inline void FreeLoadedLibrary(HMODULE module)
{
    FreeLibrary(module);
}
inline void CloseKey(HKEY key)
{
    RegCloseKey(key);
}
} // namespace detail

template <class T>
using TaskMemory = Owned<T*, detail::FreeTaskMemory>;
using OwnedModule = Owned<HMODULE, detail::FreeLoadedLibrary>;
using OwnedKey = Owned<HKEY, detail::CloseKey>;

/// Runs a function when the scope ends.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() { m_function(); }

private:
    Function m_function;
};
