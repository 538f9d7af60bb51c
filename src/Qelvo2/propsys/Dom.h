#pragma once

#include "platform/support/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CPSBaseProperty;
class CPSCommonPropertyDependencies;
class CPSCommonPropertyInfo;
class CPSPropertiesVector;
class CPSStaticListBase;

/// The persisted members of a class by name. They are written in the order of the names.
using CPSPropertyMap = std::map<std::string, std::unique_ptr<const CPSBaseProperty>>;

enum class PropertyKind : int32_t {
    Plain = -1,
    Value = 0,
    ValueList = 1,
    Enumeration = 2,
    EnumerationEntry = 3,
    Group = 4,
    EncoderSelection = 5,
    Picture = 6,
};

/// The base of every persistable object. Persistable.h shows how to declare one.
class CPSDOM {
public:
    /// Counts against the document that is being read on this thread, if any.
    CPSDOM();
    CPSDOM(const CPSDOM&) : CPSDOM() {}
    CPSDOM& operator=(const CPSDOM&) = default;
    virtual ~CPSDOM() = default;

    /// The name of the object's element as the root of a text, and its key in the class registry.
    virtual std::string GetClassName() const = 0;
    virtual const CPSPropertyMap& GetPropertyMapForRead() const = 0;
    virtual const CPSPropertyMap& GetPropertyMapForWrite() const = 0;

    virtual CPSPropertiesVector* GetPropertiesVector() { return nullptr; }
    virtual CPSStaticListBase* GetStaticList() { return nullptr; }
    virtual CPSCommonPropertyInfo* GetCommonInfo() { return nullptr; }
    virtual PropertyKind GetPropertyKind() const { return PropertyKind::Plain; }
    virtual CPSCommonPropertyDependencies* GetDependencies() { return nullptr; }
};

/// Null unless the object is a Class: a text may name any class in any place.
template <class Class>
Class* DomCast(CPSDOM* object)
{
    return dynamic_cast<Class*>(object);
}

template <class Class>
const Class* DomCast(const CPSDOM* object)
{
    return dynamic_cast<const Class*>(object);
}

/// An object of another class stays with the argument.
template <class Class>
std::unique_ptr<Class> DomCast(std::unique_ptr<CPSDOM>&& object)
{
    return std::unique_ptr<Class>(DomCast<Class>(object.get()) ? DomCast<Class>(object.release()) : nullptr);
}
