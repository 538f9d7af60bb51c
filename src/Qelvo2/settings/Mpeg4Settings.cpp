#include "Qelvo2/settings/Mpeg4Settings.h"

#include <zar9/filters/ComponentIds.h>

namespace {

using Self = CQelvoBECmVideoSettingZAR9;

constexpr GroupItem kItems[] = {
    GROUP_ITEM(Self, profile),          GROUP_ITEM(Self, quality),           GROUP_ITEM(Self, eResize_method),
    GROUP_ITEM(Self, bKeepAspectRatio), GROUP_ITEM(Self, iResize_width),     GROUP_ITEM(Self, iResize_height),
    GROUP_ITEM(Self, bUseQuant),        GROUP_ITEM(Self, dwQuant),           GROUP_ITEM(Self, iBitrate),
    GROUP_ITEM(Self, iKFInterval),      GROUP_ITEM(Self, dRCDeviation),      GROUP_ITEM(Self, bBFrames),
    GROUP_ITEM(Self, iNumBFrames),      GROUP_ITEM(Self, psychovisualLevel), GROUP_ITEM(Self, contentType),
    GROUP_ITEM(Self, interlaced),       GROUP_ITEM(Self, bQuarterpel),       GROUP_ITEM(Self, quantizationMode),
    GROUP_ITEM(Self, fourcc),
};

constexpr Caption kBFrames = {{"Bidirectional encoding", 25936}, {"", 25936}};
constexpr Caption kUseQuantizer = {{"Use Quantizer", 25940}, {"", 25941}};

} // namespace

void CQelvoBECmVideoSettingZAR9::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kItems);
}

CQelvoBECmVideoSettingZAR9::CQelvoBECmVideoSettingZAR9()
    : Persistable({{"ZAR9 video encoder", 25932}, {"ZAR9 video encoder", 25933}}, component::kMpeg4Encoder)
{
    InitFlag(bQuarterpel, {{"Quarterpixel interpolation", 25938}, {"", 25939}});
    InitFlag(bBFrames, kBFrames);
    InitNumber(iNumBFrames,
               {{"Number of B-frames", 25958},
                {"Indicates the maximum number of consecutive B-frames that may be encoded.", 25959}},
               {.initial = 1, .min = 1, .max = 5});
    InitKeyFrameInterval(iKFInterval);
    InitFlag(bUseQuant, kUseQuantizer);
    InitNumber(dwQuant,
               {{"Average encoding quantizer", 25942},
                {"The quant field indicates the desired average encoding quantizer, in the range 1.0 to 31.0.", 25943}},
               {.initial = 90, .min = 1, .max = 100});
    InitNumber(dRCDeviation, {{"Rate control deviation", 25952}, {"", 25953}},
               {.initial = 0.5, .min = 0.0, .max = 1.0, .step = 0.01});
    dRCDeviation.defValue = 0.0;
    BuildItemList(LocateItems(*this, kItems));

    AddSwitch(bBFrames, {&iNumBFrames});
    AddSwitch(bUseQuant, {&iBitrate, &dwQuant});
    AddSwitch(profile, {&bUseQuant});
    AddSizeSwitch(eResize_method);
}

HRESULT CQelvoBECmVideoSettingZAR9::ApplyRule(std::string_view displayName)
{
    if (displayName == kBFrames.name.text)
        return FollowBFrames();
    if (displayName == kUseQuantizer.name.text)
        return FollowQuantizer();
    if (displayName == CQelvoBECmResizeMethod::kTable.caption.name.text)
        return FollowResizeMethod();
    if (displayName == CPropEncoderProfile::kTable.caption.name.text)
        return FollowProfile();
    return S_FALSE;
}

HRESULT CQelvoBECmVideoSettingZAR9::FollowBFrames()
{
    iNumBFrames.SetEnabled(bBFrames.value);
    if (bBFrames.value && iNumBFrames.value < 1)
        iNumBFrames.SetValue(1);
    return S_OK;
}

HRESULT CQelvoBECmVideoSettingZAR9::FollowQuantizer()
{
    iBitrate.SetEnabled(!bUseQuant.value);
    dwQuant.SetEnabled(bUseQuant.value);
    return S_OK;
}

HRESULT CQelvoBECmVideoSettingZAR9::FollowResizeMethod()
{
    RETURN_HR_IF(S_FALSE, eResize_method.GetChoiceValue() == kNoValue);
    EnableSize(eResize_method.GetValue() != ResizeMethod::Off);
    return S_OK;
}

HRESULT CQelvoBECmVideoSettingZAR9::FollowProfile()
{
    bUseQuant.SetEnabled(profile.GetValue() == Mpeg4Profile::Unrestricted);
    return FollowQuantizer();
}
