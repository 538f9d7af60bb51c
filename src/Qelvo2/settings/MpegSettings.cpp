/*
 * Lists the settings of the MPEG-1 and MPEG-2 video encoders and uses each list twice, for the
 * class's property map and for the item list of an object. Both uses pass through CResizeGroup,
 * which puts the resize flag and the size first.
 */
#include "Qelvo2/settings/MpegSettings.h"

#include <zar9/filters/ComponentIds.h>

namespace {

constexpr GroupItem kMpeg1Items[] = {
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG1, iBitrate),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG1, eDisplayAspectRatio),
};

constexpr GroupItem kMpeg2Items[] = {
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, iBitrate),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, eBRCMode),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, iQuality),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, interlaced),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, iGOPSize),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, iIPFrameDistance),
    GROUP_ITEM(CQelvoBECmVideoSettingMPEG2, eDisplayAspectRatio),
};

} // namespace

// Both formats carry the same encoder ID, so guidEncoder cannot tell them apart; the class can.
CMpegVideoSettings::CMpegVideoSettings(const Caption& caption) : CResizeGroup(caption, component::kMpegVideoEncoder) {}

void CQelvoBECmVideoSettingMPEG1::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kMpeg1Items);
}

CQelvoBECmVideoSettingMPEG1::CQelvoBECmVideoSettingMPEG1()
    : Persistable(Caption{{"MPEG1 Video encoder", 26134}, {"MPEG1 Video encoder", 26135}})
{
    BuildItemList(kMpeg1Items);
}

void CQelvoBECmVideoSettingMPEG2::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kMpeg2Items);
}

CQelvoBECmVideoSettingMPEG2::CQelvoBECmVideoSettingMPEG2()
    : Persistable(Caption{{"MPEG2 Video encoder", 26136}, {"MPEG2 Video encoder", 26137}})
{
    // Runs in the constructor body, when the members that the table refers to, such as eBRCMode,
    // already exist.
    BuildItemList(kMpeg2Items);
}
