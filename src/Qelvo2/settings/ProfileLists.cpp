/*
 * Reads collections of profiles and fills the flat list that a host works with. AddItem sorts
 * incoming objects by class: a profile is moved in, a set or collection is reduced to copies of
 * its profiles, and another manager is assigned over this one. Single additions all end in
 * CLockedVector::AddItem.
 */
#include "Qelvo2/settings/ProfileLists.h"

#include "Qelvo2/propsys/Xml.h"

void CQelvoBEProfilesManager::BuildPropertyMap(CPSPropertyMap& map)
{
    // The list can hold either class, so both are made creatable along with the map that describes
    // it.
    RegisterClasses<CQelvoBEProfile, CQelvoBEThreeProfilesSet>();
    AddPropertyAccessor(map, "m_nSchemaVersion", &CQelvoBEProfilesManager::m_nSchemaVersion);
    AddPropertyAccessor(map, "m_vProfiles", &CQelvoBEProfilesManager::m_vProfiles);
}

int32_t CQelvoBEProfilesManager::GetCount() const
{
    AutoLock lock(m_lock);
    return m_vProfiles.GetCount();
}

CPSDOM* CQelvoBEProfilesManager::GetProfileAt(int32_t index) const
{
    AutoLock lock(m_lock);
    return m_vProfiles.GetItem(index);
}

CQelvoBEProfile* CQelvoBEProfilesManager::GetSelectedProfile() const
{
    AutoLock lock(m_lock);
    // The choice is resolved in up to two steps: if the chosen item is a set whose own choice is
    // 1, the result is its medium profile. The last cast filters out objects of other classes.
    CPSDOM* item = m_vProfiles.GetItem(m_vProfiles.GetChoice());
    if (const auto* set = DomCast<CQelvoBEThreeProfilesSet>(item))
        item = set->GetItem(set->GetChoice());
    return DomCast<CQelvoBEProfile>(item);
}

void CZAR9BE1ProfileManager::BuildPropertyMap(CPSPropertyMap& map)
{
    RegisterClasses<CQelvoBEProfile, CQelvoBEThreeProfilesSet>();
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "vProfiles", &CZAR9BE1ProfileManager::vProfiles);
    AddPropertyAccessor(map, "oPicture", &CZAR9BE1ProfileManager::oPicture);
}

CZAR9BE1ProfileManager& CZAR9BE1ProfileManager::operator=(const CZAR9BE1ProfileManager& other)
{
    // Without this test, RemoveAllItems would empty the source before it is copied.
    if (this == &other)
        return *this;

    AutoLock lock(m_lock);
    CPSCommonPropertyInfo::operator=(other);
    vProfiles.RemoveAllItems();
    vProfiles = other.vProfiles;
    return *this;
}

HRESULT CZAR9BE1ProfileManager::AddItem(std::unique_ptr<CPSDOM> item)
{
    RETURN_IF_NULL(item);
    if (item.get() == this) {
        (void)item.release(); // A refused item is deleted, but a manager must outlive the call.
        return E_INVALIDARG;
    }

    // Only a profile is moved into the list. The other accepted classes are just read, and the
    // object is deleted when `item` goes out of scope.
    if (DomCast<CQelvoBEProfile>(item.get()))
        return CLockedVector::AddItem(std::move(item));
    if (const auto* set = DomCast<CQelvoBEThreeProfilesSet>(item.get()))
        return AddProfilesOf(*set);
    if (const auto* collection = DomCast<CQelvoBEProfilesManager>(item.get()))
        return AddProfilesOf(*collection);

    const auto* manager = DomCast<CZAR9BE1ProfileManager>(item.get());
    RETURN_HR_IF(E_INVALIDARG, !manager);
    *this = *manager;
    return S_OK;
}

HRESULT CZAR9BE1ProfileManager::AddCopy(const CQelvoBEProfile& profile)
{
    // The copy is made by way of XML, so it carries what the profile's property map covers. A
    // field left out of the map would not be copied.
    std::unique_ptr<CPSDOM> copy;
    RETURN_IF_FAILED(CloneObjectViaXML(copy, &profile));
    return CLockedVector::AddItem(std::move(copy));
}

HRESULT CZAR9BE1ProfileManager::AddProfilesOf(const CQelvoBEThreeProfilesSet& set)
{
    // Stops at the first failure and keeps what was already added: if medium fails, high stays in
    // the list.
    RETURN_IF_FAILED(AddCopy(set.m_ProfilHigh));
    RETURN_IF_FAILED(AddCopy(set.m_ProfilMedium));
    return AddCopy(set.m_ProfilLow);
}

HRESULT CZAR9BE1ProfileManager::AddProfilesOf(const CQelvoBEProfilesManager& collection)
{
    // A profile that cannot be copied does not cost the host the others.
    for (int32_t index = 0; index < collection.GetCount(); ++index) {
        // A set fails this cast and is skipped, so a collection of profile, set, profile adds two.
        // The result is S_OK even when nothing was added.
        if (const auto* profile = DomCast<CQelvoBEProfile>(collection.GetProfileAt(index)))
            AddCopy(*profile);
    }
    return S_OK;
}
