// A group is an object whose member settings are both its persisted children and the items of its list facet.
#pragma once

#include "Qelvo2/propsys/StaticList.h"
#include "Qelvo2/settings/Caption.h"

#include <span>

template <class... Facets>
class SettingsGroup : public WithFacets<Facets...> {
public:
    PropertyKind GetPropertyKind() const override { return PropertyKind::Group; }
};

struct GroupItem {
    std::string_view name;
    CPSDOM& (*locate)(CPSDOM& group);
};

/// A row in a table of GroupItems: the member of Class, persisted under its own name.
#define GROUP_ITEM(Class, member)                                                                                      \
    {                                                                                                                  \
#member, [](CPSDOM & group) -> CPSDOM& { return static_cast<Class&>(group).member; }                           \
    }

/// What a constructor hands to BuildItemList.
std::vector<CPSDOM*> LocateItems(CPSDOM& group, std::span<const GroupItem> items);

void AddItemAccessors(CPSPropertyMap& map, std::span<const GroupItem> items);
