// The two documents that hold several profiles. When read, their lists may hold objects of any class.
#pragma once

#include "Qelvo2/settings/LockedVector.h"
#include "Qelvo2/settings/Profile.h"

/// A collection of profiles and three-profile sets with a choice among them. It is only ever read.
class CQelvoBEProfilesManager : public Persistable<CQelvoBEProfilesManager> {
public:
    static constexpr std::string_view kClassName = "CQelvoBEProfilesManager";
    static void BuildPropertyMap(CPSPropertyMap& map);

    int32_t GetCount() const;
    /// Null outside the list.
    CPSDOM* GetProfileAt(int32_t index) const;
    /// The chosen profile, or the one that the chosen set has chosen; else null.
    CQelvoBEProfile* GetSelectedProfile() const;

    int32_t m_nSchemaVersion = 0;
    CPSPropertiesVectorImpl m_vProfiles;

private:
    mutable CriticalSection m_lock;
};

/// The named list of profiles that a host works with.
class CZAR9BE1ProfileManager : public Persistable<CZAR9BE1ProfileManager>,
                               public CPSCommonPropertyInfo,
                               public CLockedVector {
public:
    static constexpr std::string_view kClassName = "CZAR9BE1ProfileManager";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// Takes over everything but the picture.
    CZAR9BE1ProfileManager& operator=(const CZAR9BE1ProfileManager& other);

    /// Appends a profile, the three of a set (high first) or those that stand directly in a collection.
    /// Another manager replaces this one's content. Anything else, this manager included, is E_INVALIDARG.
    HRESULT AddItem(std::unique_ptr<CPSDOM> item) override;

    CPSPropertiesVectorImpl vProfiles;
    CQVBPSPicture oPicture;

private:
    CPSPropertiesVectorImpl& Items() override { return vProfiles; }

    HRESULT AddCopy(const CQelvoBEProfile& profile);
    HRESULT AddProfilesOf(const CQelvoBEThreeProfilesSet& set);
    HRESULT AddProfilesOf(const CQelvoBEProfilesManager& collection);
};
