/*
 * Defines the settings of the WMV, MJPEG and FLV encoders, which differ in caption, encoder ID and
 * item table while CResizeGroup handles the size. Each constructor uses the same table as its
 * class's property map, so the items and the stored properties stay in step.
 */
#include "Qelvo2/settings/VideoEncoders.h"

#include <zar9/filters/ComponentIds.h>

namespace {

constexpr GUID kWmv3Subtype = "{33564D57-0000-0010-8000-00AA00389B71}"_guid;

constexpr GroupItem kWmvItems[] = {
    GROUP_ITEM(CQelvoBECmVideoSettingWMV, iKFInterval),
    GROUP_ITEM(CQelvoBECmVideoSettingWMV, iBitrate),
};

// Names the bitrate through CResizeGroup and not through a codec class, so that MJPEG and FLV can
// share the table.
constexpr GroupItem kBitrateOnly[] = {GROUP_ITEM(CResizeGroup, iBitrate)};

} // namespace

void CQelvoBECmVideoSettingWMV::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kWmvItems);
    // In the map but not in kWmvItems, so it is not one of the group's items.
    AddPropertyAccessor(map, "bUseExternalEncoder", &CQelvoBECmVideoSettingWMV::bUseExternalEncoder);
}

CQelvoBECmVideoSettingWMV::CQelvoBECmVideoSettingWMV()
    : Persistable({{"Windows media video encoder", 25934}, {"Windows media video encoder", 25935}, kHidden},
                  kWmv3Subtype)
{
    // The base has already set up the bitrate, but the interval belongs to this class. It starts
    // at 300 frames, within 1 to 4000.
    InitKeyFrameInterval(iKFInterval);
    BuildItemList(kWmvItems);
}

void CQelvoBECmVideoSettingMJPEG::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kBitrateOnly);
}

CQelvoBECmVideoSettingMJPEG::CQelvoBECmVideoSettingMJPEG()
    : Persistable({{"Windows MJPEG Compressor", 26150}, {"Windows MJPEG Compressor", 26151}}, component::kMjpegEncoder)
{
    BuildItemList(kBitrateOnly);
}

void CQelvoBECmVideoSettingFLV::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kBitrateOnly);
}

CQelvoBECmVideoSettingFLV::CQelvoBECmVideoSettingFLV()
    : Persistable({{"FLV Compressor", 26132}, {"FLV Compressor", 26133}}, component::kFlvEncoder)
{
    BuildItemList(kBitrateOnly);
}
