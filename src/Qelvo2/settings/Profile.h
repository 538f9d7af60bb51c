#pragma once

#include "Qelvo2/propsys/Picture.h"
#include "Qelvo2/settings/DeviceFormatSettings.h"
#include "Qelvo2/settings/FileFormatSettings.h"

/// What a host lists by name and picture: a profile or a set of them.
class CProfileGroup : public SettingsGroup<CPSChoiceList, CPSCommonPropertyInfo> {
public:
    CQVBPSPicture m_Picture;

protected:
    static void AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> items);
};

/// The unit in which a host hands conversion settings to a job.
class CQelvoBEProfile : public Persistable<CQelvoBEProfile, CProfileGroup> {
public:
    static constexpr std::string_view kClassName = "CQelvoBEProfile";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBEProfile();

    int32_t m_nSchemaVersion = 3; ///< Any version is read and kept.
    CQelvoBECmFileFormatSettings m_CmFile;
    CQelvoBECmDeviceFormatSettings m_CmDevice;
    uint32_t m_dwUniqueID = 0; ///< The host's own.
};

/// One target in three qualities, of which the medium one is chosen at first.
class CQelvoBEThreeProfilesSet : public Persistable<CQelvoBEThreeProfilesSet, CProfileGroup> {
public:
    static constexpr std::string_view kClassName = "CQelvoBEThreeProfilesSet";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBEThreeProfilesSet();

    CQelvoBEProfile m_ProfilLow;
    CQelvoBEProfile m_ProfilMedium;
    CQelvoBEProfile m_ProfilHigh;
};
