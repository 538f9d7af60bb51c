/*
 * Keeps one table of factory functions for the whole process, with a mutex around each access, and
 * calls a factory only after its lookup has released the lock.
 */
#include "Qelvo2/propsys/ClassRegistry.h"

#include <mutex>

namespace {

class ClassRegistry {
public:
    void Add(std::string_view className, PersistableFactory factory)
    {
        const std::lock_guard lock(m_mutex);
        m_factories.emplace(className, factory);
    }

    PersistableFactory Find(std::string_view className) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_factories.find(className);
        return found != m_factories.end() ? found->second : nullptr;
    }

private:
    mutable std::mutex m_mutex;
    // The transparent comparison lets Find look up a string_view without building a string.
    std::map<std::string, PersistableFactory, std::less<>> m_factories;
};

ClassRegistry& GetClassRegistry()
{
    // Made at first use, so classes may register during static initialisation, whatever order that
    // runs in.
    static ClassRegistry registry;
    return registry;
}

} // namespace

void RegisterClassFactory(std::string_view className, PersistableFactory factory)
{
    GetClassRegistry().Add(className, factory);
}

std::unique_ptr<CPSDOM> CreateObjectByClassName(std::string_view className)
{
    // The factory runs outside the lock, since a constructor may register further classes.
    const PersistableFactory factory = GetClassRegistry().Find(className);
    return factory ? factory() : nullptr;
}
