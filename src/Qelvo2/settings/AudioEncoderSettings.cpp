/*
 * Builds the settings groups of the audio encoders, each class adding members to those of its
 * base. One item array for each shape serves twice: BuildPropertyMap registers accessors from it,
 * and the constructor locates the same members for the item list. Base constructors run first, so
 * each derived one calls BuildItemList again with its own full array. In CQualityAudioSettings the
 * bitrate mode also enables or disables the bitrate and the quality.
 */
#include "Qelvo2/settings/AudioEncoderSettings.h"

namespace {

// The speech shape does not derive from CBitrateAudioSettings and declares a vBitrate of its own,
// so it cannot use kBitrate below.
constexpr GroupItem kSpeechItems[] = {GROUP_ITEM(CSpeechAudioSettings, vBitrate)};

constexpr GroupItem kBitrateMode = GROUP_ITEM(CRateModeAudioSettings, eBitrateMode);
constexpr GroupItem kBitrate = GROUP_ITEM(CBitrateAudioSettings, vBitrate);
constexpr GroupItem kQuality = GROUP_ITEM(CQualityAudioSettings, nQuality);
constexpr GroupItem kSampleRate = GROUP_ITEM(CSampledAudioSettings, vSampletrate);
constexpr GroupItem kStereoMode = GROUP_ITEM(CSampledAudioSettings, eStereoMode);

// Each array names the inherited members too. New ones stand in front of or between them, so a
// longer list is not just the shorter one with an addition at its end.
constexpr GroupItem kSampledItems[] = {kSampleRate, kStereoMode};
constexpr GroupItem kBitrateItems[] = {kBitrate, kSampleRate, kStereoMode};
constexpr GroupItem kRateModeItems[] = {kBitrateMode, kBitrate, kSampleRate, kStereoMode};
constexpr GroupItem kQualityItems[] = {kBitrateMode, kBitrate, kQuality, kSampleRate, kStereoMode};

constexpr Caption kBitrateCaption = {{"Bitrate", 25908}, {"Set bitrate for audio stream.", 25909}};
constexpr Caption kSampleRateCaption = {{"Samplerate", 25910}, {"Set sample rate for audio stream.", 25911}};

void InitValueList(CDSCQelvoBECmLongVector& list, const Caption& caption, const AudioCodec::Values& values)
{
    SetCaption(list, caption);
    list.SetValues(values.initial, values.offered);
}

} // namespace

CAudioEncoderSettings::CAudioEncoderSettings(const AudioCodec& codec) : guidEncoder(codec.encoder)
{
    SetCaption(*this, {codec.name, codec.description, kHidden});
}

// Registers the display members and guidEncoder along with the items, so the BuildPropertyMap of a
// shape does not call that of its base.
void CAudioEncoderSettings::AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> items)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "guidEncoder", &CAudioEncoderSettings::guidEncoder);
    AddItemAccessors(map, items);
}

void CSpeechAudioSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kSpeechItems);
}

CSpeechAudioSettings::CSpeechAudioSettings(const AudioCodec& codec) : CAudioEncoderSettings(codec)
{
    InitValueList(vBitrate, kBitrateCaption, codec.bitrates);
    BuildItemList(LocateItems(*this, kSpeechItems));
}

void CSampledAudioSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kSampledItems);
}

CSampledAudioSettings::CSampledAudioSettings(const AudioCodec& codec) : CAudioEncoderSettings(codec)
{
    // Only the sample rate needs values from the codec; the captions and start value of
    // eStereoMode come from its kTable.
    InitValueList(vSampletrate, kSampleRateCaption, codec.sampleRates);
    BuildItemList(LocateItems(*this, kSampledItems));
}

void CBitrateAudioSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kBitrateItems);
}

CBitrateAudioSettings::CBitrateAudioSettings(const AudioCodec& codec) : CSampledAudioSettings(codec)
{
    InitValueList(vBitrate, kBitrateCaption, codec.bitrates);
    BuildItemList(LocateItems(*this, kBitrateItems));
}

void CRateModeAudioSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kRateModeItems);
}

CRateModeAudioSettings::CRateModeAudioSettings(const AudioCodec& codec) : CBitrateAudioSettings(codec)
{
    // Nothing to set up before this: eBitrateMode has its rows in its kTable, and the base
    // constructors have filled the other lists.
    BuildItemList(LocateItems(*this, kRateModeItems));
}

void CQualityAudioSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    AddGroupMembers(map, kQualityItems);
}

CQualityAudioSettings::CQualityAudioSettings(const AudioCodec& codec) : CRateModeAudioSettings(codec)
{
    // The codec decides the lower limit alone: 10 for the OGG encoder, the default 1 for AAC.
    InitNumber(nQuality,
               {{"Quality (%%)", 25922},
                {"Sets output quality in dependency of source material. Choose 100 %% for best quality.", 25923}},
               {.initial = 100, .min = codec.minQuality, .max = 100});
    BuildItemList(LocateItems(*this, kQualityItems));
    // Names the mode as the switch and the two settings that ApplyRule turns on or off.
    AddSwitch(eBitrateMode, {&vBitrate, &nQuality});
}

HRESULT CQualityAudioSettings::ApplyRule(std::string_view displayName)
{
    // The change is told by display name, and any other name is left alone with S_FALSE.
    RETURN_HR_IF(S_FALSE, displayName != CDSCQelvoBECmAudioBitrateMode::kTable.caption.name.text);
    const AudioBitrateMode mode = eBitrateMode.GetValue();
    // Qbr enables the quality alone, Cbr and Abr the bitrate alone, and Vbr neither of them.
    nQuality.SetEnabled(mode == AudioBitrateMode::Qbr);
    vBitrate.SetEnabled(mode != AudioBitrateMode::Qbr && mode != AudioBitrateMode::Vbr);
    return S_OK;
}
