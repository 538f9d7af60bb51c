/*
 * Wires up profiles and three-quality sets, using one item table per class for both the property
 * map and the item list. The step shared by both classes adds the display members, the default,
 * the user's choice and the picture.
 */
#include "Qelvo2/settings/Profile.h"

namespace {

constexpr GroupItem kProfileItems[] = {
    GROUP_ITEM(CQelvoBEProfile, m_CmFile),
    GROUP_ITEM(CQelvoBEProfile, m_CmDevice),
};

constexpr GroupItem kSetItems[] = {
    GROUP_ITEM(CQelvoBEThreeProfilesSet, m_ProfilLow),
    GROUP_ITEM(CQelvoBEThreeProfilesSet, m_ProfilMedium),
    GROUP_ITEM(CQelvoBEThreeProfilesSet, m_ProfilHigh),
};
// An index into kSetItems, where low is 0, medium 1 and high 2. Reordering that table means
// changing this too.
constexpr uint32_t kMediumIndex = 1;

} // namespace

void CProfileGroup::AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> items)
{
    AddDisplayMembers(map);
    // The property name differs from the field's. Documents depend on the string, so the field can
    // be renamed but the string cannot.
    AddPropertyAccessor(map, "m_dwDefaultProfile", &CProfileGroup::dwDefPropIndex);
    AddPropertyAccessor(map, "dwUserChoice", &CProfileGroup::dwUserChoice);
    AddPropertyAccessor(map, "m_Picture", &CProfileGroup::m_Picture);
    AddItemAccessors(map, items);
}

void CQelvoBEProfile::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kProfileItems);
    // This and the ID are in the map but not in kProfileItems, so they are not among the profile's
    // items.
    AddPropertyAccessor(map, "m_nSchemaVersion", &CQelvoBEProfile::m_nSchemaVersion);
    AddPropertyAccessor(map, "m_dwUniqueID", &CQelvoBEProfile::m_dwUniqueID);
}

CQelvoBEProfile::CQelvoBEProfile()
{
    BuildItemList(LocateItems(*this, kProfileItems));
}

void CQelvoBEThreeProfilesSet::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kSetItems);
}

CQelvoBEThreeProfilesSet::CQelvoBEThreeProfilesSet()
{
    BuildItemList(LocateItems(*this, kSetItems));
    dwDefPropIndex = dwUserChoice = kMediumIndex;
}
