#include "Qelvo2/settings/FileFormatSettings.h"

#include <algorithm>

namespace {

using Self = CQelvoBECmFileFormatSettings;

constexpr GroupItem kItems[] = {
    GROUP_ITEM(Self, m_CmVideo),         GROUP_ITEM(Self, m_CmAudio),
    GROUP_ITEM(Self, eContainerFormat),  GROUP_ITEM(Self, eResizeMode),
    GROUP_ITEM(Self, eImageEnhanceMode), GROUP_ITEM(Self, e3GPPSpecification),
    GROUP_ITEM(Self, bMP4UseHintTracks), GROUP_ITEM(Self, bMP4UseChapterSupport),
    GROUP_ITEM(Self, sFileExt),          GROUP_ITEM(Self, bChangeFrameRate),
    GROUP_ITEM(Self, dFrameRate),        GROUP_ITEM(Self, llSplittingSize),
    GROUP_ITEM(Self, bTwoPassEncoding),
};

constexpr Caption kChangeFrameRate = {{"Change frame rate", 25772},
                                      {"Use input(source) video stream frame rate or change it.", 25773}};

struct ContainerRule {
    Container container;
    std::string_view extension;
    bool allowsTwoPasses;
};

/// The other containers leave the extension and the passes as they are.
constexpr ContainerRule kContainerRules[] = {
    {Container::Avi, "avi", true},    {Container::Wmv, "wmv", false}, {Container::Mpeg1, "mpg", false},
    {Container::Mpeg2, "mpg", false}, {Container::Psp, "psp", true},  {Container::Nintendo, "asf", false},
    {Container::Asf, "asf", true},
};

/// Hint tracks are offered by the position of the audio encoder in its list, not by its class.
constexpr int32_t kHintableAudioChoice = 2;

} // namespace

void CQelvoBECmFileFormatSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    AddItemAccessors(map, kItems);
}

CQelvoBECmFileFormatSettings::CQelvoBECmFileFormatSettings()
{
    SetCaption(bChangeFrameRate, kChangeFrameRate);
    bChangeFrameRate.value = false;
    bChangeFrameRate.lType = kSwitchFlagType;
    InitNumber(dFrameRate, {{"Frame rate", 25774}, {"Destination frame rate.", 25775}},
               {.initial = 25.0, .min = 0.1, .max = 120.0, .step = 0.1});
    InitFlag(bTwoPassEncoding, {{"Two pass encoding", 25770}, {"Two pass encoding mode", 25771}});
    sFileExt.Init("File extension", 25826, "File extension", 25827, kHidden, kFixed, "avi", "avi");
    InitFlag(bMP4UseHintTracks,
             {{"Use hint tracks", 25828},
              {"Set this value to on in order to support hint tracks. This is often necessary for streaming.", 25829}});
    InitFlag(bMP4UseChapterSupport,
             {{"Use chapter support", 25864}, {"Set this value to on in order to support chapters.", 25865}});
    BuildItemList(LocateItems(*this, kItems));

    AddSwitch(bChangeFrameRate, {&dFrameRate});
    dFrameRate.SetEnabled(false);
    AddSwitch(eContainerFormat, {&sFileExt, &bTwoPassEncoding, &e3GPPSpecification, &bMP4UseHintTracks,
                                 &bMP4UseChapterSupport, &m_CmVideo, &m_CmAudio});
    AddSwitch(e3GPPSpecification, {&sFileExt});
}

HRESULT CQelvoBECmFileFormatSettings::ApplyRule(std::string_view displayName)
{
    if (displayName == kChangeFrameRate.name.text)
        dFrameRate.SetEnabled(bChangeFrameRate.value);
    else if (displayName == CPropContainerFormat::kTable.caption.name.text)
        FollowContainer();
    else if (displayName == CPropContainer3GPPSpecification::kTable.caption.name.text)
        sFileExt.SetValue(e3GPPSpecification.GetExtension());
    else
        return S_FALSE;
    return S_OK;
}

void CQelvoBECmFileFormatSettings::FollowContainer()
{
    const Container container = eContainerFormat.GetValue();
    e3GPPSpecification.SetEnabled(container == Container::ThreeGpp);
    bMP4UseChapterSupport.SetEnabled(container == Container::Mp4);
    bMP4UseHintTracks.SetEnabled(container == Container::Mp4 && m_CmAudio.GetChoice() == kHintableAudioChoice);
    m_CmAudio.ShowEncodersForContainer(container);

    const auto rule = std::ranges::find(kContainerRules, container, &ContainerRule::container);
    if (rule == std::end(kContainerRules))
        return;
    sFileExt.SetValue(rule->extension);
    if (!rule->allowsTwoPasses)
        bTwoPassEncoding.SetValue(false);
}
