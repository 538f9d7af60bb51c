#include "Qelvo2/settings/Group.h"

std::vector<CPSDOM*> LocateItems(CPSDOM& group, std::span<const GroupItem> items)
{
    std::vector<CPSDOM*> members;
    for (const GroupItem& item : items)
        members.push_back(&item.locate(group));
    return members;
}

void AddItemAccessors(CPSPropertyMap& map, std::span<const GroupItem> items)
{
    for (const GroupItem& item : items)
        AddPropertyAccessor<CPSDOM>(map, item.name, item.locate);
}
