/*
 * Builds what the video encoders' settings share in layers: caption and encoder ID, then the
 * bitrate, then a flag that governs the size. A codec hands the same item table to AddGroupMembers
 * and BuildItemList, and both extend it through AfterResizeItems, so the map and the item list
 * agree in order. ApplyRule later brings the size fields in line with the flag.
 */
#include "Qelvo2/settings/VideoEncoderSettings.h"

namespace {

// The name is also the key by which ApplyRule recognises the flag, so the caption and the rule
// must share this constant.
constexpr Caption kResize = {{"Resize", 25778}, {"Save destination video in the new size.", 25779}};

std::vector<GroupItem> AfterResizeItems(std::span<const GroupItem> codecItems)
{
    // The resize entries take indices 0 to 3, so a codec's first item is at index 4.
    std::vector<GroupItem> items = {
        GROUP_ITEM(CResizeGroup, bResize),
        GROUP_ITEM(CResizeGroup, bKeepAspectRatio),
        GROUP_ITEM(CResizeGroup, iResize_width),
        GROUP_ITEM(CResizeGroup, iResize_height),
    };
    items.insert(items.end(), codecItems.begin(), codecItems.end());
    return items;
}

} // namespace

CVideoEncoderSettings::CVideoEncoderSettings(const Caption& caption, const GUID& encoder) : guidEncoder(encoder)
{
    SetCaption(*this, caption);
}

CVideoEncoderGroup::CVideoEncoderGroup(const Caption& caption, const GUID& encoder)
    : CVideoEncoderSettings(caption, encoder)
{
    InitNumber(iBitrate,
               {{"Encoding bitrate", 25954},
                {"Indicates the desired average encoding bitrate in kilobits-per-second.", 25955}},
               {.initial = 128, .min = 8, .max = 8000});
}

void CVideoEncoderGroup::AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> items)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "guidEncoder", &CVideoEncoderGroup::guidEncoder);
    AddItemAccessors(map, items);
}

void CVideoEncoderGroup::InitKeyFrameInterval(CPSTemplProp<int32_t>& interval)
{
    InitNumber(interval,
               {{"Key frames interval", 25956}, {"Maximum interval between key frames in unit frames.", 25957}},
               {.initial = 300, .min = 1, .max = 4000});
}

void CVideoEncoderGroup::AddSizeSwitch(CPSCommonPropertyDependencies& member)
{
    // These three fields must match those in EnableSize: here they are tied to the switch, there
    // their state is changed.
    AddSwitch(member, {&bKeepAspectRatio, &iResize_width, &iResize_height});
}

void CVideoEncoderGroup::EnableSize(bool enabled)
{
    bKeepAspectRatio.SetEnabled(enabled);
    iResize_width.SetEnabled(enabled);
    iResize_height.SetEnabled(enabled);
}

CResizeGroup::CResizeGroup(const Caption& caption, const GUID& encoder) : CVideoEncoderGroup(caption, encoder)
{
    InitFlag(bResize, kResize);
    bResize.lType = kSwitchFlagType;
    AddSizeSwitch(bResize);
    // The size fields start disabled and stay so until ApplyRule runs with the flag set.
    EnableSize(false);
}

void CResizeGroup::AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> codecItems)
{
    CVideoEncoderGroup::AddGroupMembers(map, AfterResizeItems(codecItems));
}

void CResizeGroup::BuildItemList(std::span<const GroupItem> codecItems)
{
    // The temporary vector lives to the end of this statement, which covers the use of its items
    // by LocateItems and the call.
    CVideoEncoderGroup::BuildItemList(LocateItems(*this, AfterResizeItems(codecItems)));
}

HRESULT CResizeGroup::ApplyRule(std::string_view displayName)
{
    // S_FALSE is a success code, so a change to a property that has no rule here does not count as
    // a failure.
    RETURN_HR_IF(S_FALSE, displayName != kResize.name.text);
    EnableSize(bResize.value);
    return S_OK;
}
