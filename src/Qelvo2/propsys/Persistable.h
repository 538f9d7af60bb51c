// Declaring a class that is written to and read from XML:
//
//     class CZone : public Persistable<CZone> {
//     public:
//         static constexpr std::string_view kClassName = "CZone";
//
//         static void BuildPropertyMap(CPSPropertyMap& map)
//         {
//             RegisterClasses<CMark>(); // What the list may hold.
//             AddPropertyAccessor(map, "rtStart", &CZone::rtStart);
//             AddPropertyAccessor(map, "vMarks", &CZone::vMarks);
//         }
//
//         int64_t rtStart = 0;
//         CPSPropertiesVectorImpl vMarks;
//     };
//
//     std::unique_ptr<CZone> zone;
//     RETURN_IF_FAILED(ObjectFromXMLText(zone, text));
//     for (CMark* mark : zone->vMarks.ItemsOf<CMark>())
//
// A class with facets or with a base of its own names that as the second argument:
//
//     class CGroup : public Persistable<CGroup, WithFacets<CPSChoiceList, CPSCommonPropertyInfo>> {
#pragma once

#include "Qelvo2/propsys/ClassRegistry.h"
#include "Qelvo2/propsys/Dom.h"
#include "Qelvo2/propsys/PropertyMap.h"

/// Gives Class its factory, its one property map and the CPSDOM operations that hand them out.
/// Class supplies a default constructor, `kClassName` and `BuildPropertyMap`.
template <class Class, class Base = CPSDOM>
class Persistable : public Base {
public:
    using Base::Base;

    static std::unique_ptr<CPSDOM> CreateInstance() { return std::make_unique<Class>(); }

    /// The first call, from any thread, builds the map and makes the class creatable by name.
    static const CPSPropertyMap& GetPropertyMap()
    {
        static const CPSPropertyMap map = [] {
            RegisterClassFactory(Class::kClassName, &CreateInstance);
            CPSPropertyMap members;
            Class::BuildPropertyMap(members);
            return members;
        }();
        return map;
    }

    std::string GetClassName() const override { return std::string(Class::kClassName); }
    const CPSPropertyMap& GetPropertyMapForRead() const override { return GetPropertyMap(); }
    const CPSPropertyMap& GetPropertyMapForWrite() const override { return GetPropertyMap(); }
};

/// Makes classes creatable by name, as they must be before a text that holds them is read.
/// A BuildPropertyMap may call this for other classes, as long as none of them leads back to its own.
template <class... Classes>
void RegisterClasses()
{
    (Classes::GetPropertyMap(), ...);
}

/// A CPSDOM with the given further bases, which hands out those among them that are facets.
template <class... Facets>
class WithFacets : public CPSDOM, public Facets... {
public:
    CPSStaticListBase* GetStaticList() override { return Facet<CPSStaticListBase>(); }
    CPSCommonPropertyInfo* GetCommonInfo() override { return Facet<CPSCommonPropertyInfo>(); }
    CPSCommonPropertyDependencies* GetDependencies() override { return Facet<CPSCommonPropertyDependencies>(); }

private:
    template <class Wanted>
    Wanted* Facet()
    {
        if constexpr (std::is_convertible_v<WithFacets*, Wanted*>)
            return this;
        else
            return nullptr;
    }
};
