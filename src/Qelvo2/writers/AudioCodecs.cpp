/*
 * Matches an audio settings object with its encoder and with the functions that configure it.
 * FindAudioCodec looks up the settings' class name in kCodecs and returns a row with an encoder ID
 * and up to two functions. The first sets what the encoder must know before its input is
 * connected, then connects it; the second passes on the user's settings. The templates near the
 * end adapt functions with typed parameters to the one pointer type that a row can store.
 */
#include "Qelvo2/writers/AudioCodecs.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/writers/Bitrate.h"

#include <zar9/filters/Encoders.h>

namespace {

using Connect = AudioCodecSetup::Connect;

constexpr GUID kWindowsMediaAudio2 = "{00000161-0000-0010-8000-00AA00389B71}"_guid;

struct MpegVersionRow {
    MpegAudioVersion version;
    int32_t sampleRates[3];
};

// ConnectMp3 tries the rows from top to bottom, so MPEG-1 is preferred. No sample rate occurs
// twice, which makes the lookup by rate unambiguous.
constexpr MpegVersionRow kMpegVersions[] = {
    {MpegAudioVersion::Mpeg1, {44100, 48000, 32000}},
    {MpegAudioVersion::Mpeg2, {22050, 24000, 16000}},
    {MpegAudioVersion::Mpeg25, {11025, 12000, 8000}},
};

// Only exact rates match: 24000 gives MPEG-2, while 96000 gives no version.
std::optional<MpegAudioVersion> GetMpegVersionClass(int32_t sampleRate)
{
    for (const auto& [version, sampleRates] : kMpegVersions) {
        if (std::ranges::count(sampleRates, sampleRate) > 0)
            return version;
    }
    return std::nullopt;
}

/// The encoder takes only the sample rates of its version, so each is tried.
HRESULT ConnectMp3(IBaseFilter* encoder, const Connect& connectInput)
{
    ComPtr<IZAR9MpegAudioEncoderConfig> config;
    RETURN_IF_FAILED(Query(encoder, config));
    RETURN_IF_FAILED(config->SetLayer(MpegAudioLayer::Layer3));

    HRESULT result = E_FAIL;
    // A refused connection just leads to the next version, but a failing SetVersion ends the
    // search. An input at 22050 Hz, refused under MPEG-1, gets its chance under MPEG-2. If all
    // three are refused, the caller receives the last error.
    for (const MpegVersionRow& row : kMpegVersions) {
        RETURN_IF_FAILED(config->SetVersion(row.version));
        result = connectInput();
        if (SUCCEEDED(result))
            break;
    }
    return result;
}

// The format is a template argument because the table's function pointer has no parameter for it.
// Each format thus becomes a function of its own.
template <AdpcmFormat Format>
HRESULT ConnectAdpcm(IBaseFilter* encoder, const Connect& connectInput)
{
    ComPtr<IZAR9AudioEncoderConfig> config;
    RETURN_IF_FAILED(Query(encoder, config));
    RETURN_IF_FAILED(config->SetOutputFormat(Format));
    return connectInput();
}

MpegAudioChannelMode ChannelModeOf(StereoMode mode)
{
    // The cast relies on both enums numbering the modes alike from Stereo to Mono. A value outside
    // that range becomes joint stereo.
    const bool known = mode >= StereoMode::Stereo && mode <= StereoMode::Mono;
    return known ? static_cast<MpegAudioChannelMode>(mode) : MpegAudioChannelMode::JointStereo;
}

MpegAudioRateMode RateModeOf(AudioBitrateMode mode)
{
    switch (mode) {
    case AudioBitrateMode::Abr: return MpegAudioRateMode::Average;
    // Quality-based mode has no counterpart among the rate modes used here, so it shares the
    // variable one. Unknown values end up as constant bitrate.
    case AudioBitrateMode::Vbr:
    case AudioBitrateMode::Qbr: return MpegAudioRateMode::Variable;
    default: return MpegAudioRateMode::Constant;
    }
}

/// Each version has its own bitrates, so one that is refused is tried again under `otherVersion`.
HRESULT SetMpegRate(IZAR9MpegAudioEncoderConfig& config, const CRateModeAudioSettings& settings,
                    MpegAudioVersion otherVersion)
{
    const int32_t bitrate = settings.vBitrate.GetCurrentValue();
    RETURN_HR_IF(E_INVALIDARG, bitrate == kNoValue);
    // A first refusal is not yet an error. Layer II starts as MPEG-2, whose bitrates end at 160
    // kbit/s, so a refused 384 is offered again as MPEG-1. The version that accepted the bitrate
    // stays set.
    if (FAILED(config.SetBitrate(bitrate))) {
        RETURN_IF_FAILED(config.SetVersion(otherVersion));
        RETURN_IF_FAILED(config.SetBitrate(bitrate));
    }
    RETURN_IF_FAILED(config.SetChannelMode(ChannelModeOf(settings.eStereoMode.GetValue())));
    return config.SetRateMode(RateModeOf(settings.eBitrateMode.GetValue()));
}

HRESULT ApplyLameSettings(IZAR9MpegAudioEncoderConfig& config, const CRateModeAudioSettings& settings)
{
    RETURN_IF_FAILED(config.SetLayer(MpegAudioLayer::Layer3));
    // The version follows from the sample rate, so a rate outside the table ends here, before any
    // bitrate is tried.
    const std::optional version = GetMpegVersionClass(settings.GetSampleRate());
    RETURN_HR_IF(E_INVALIDARG, !version);
    RETURN_IF_FAILED(config.SetVersion(*version));
    return SetMpegRate(config, settings, MpegAudioVersion::Mpeg2);
}

HRESULT ApplyMpegLayer2Settings(IZAR9MpegAudioEncoderConfig& config, const CRateModeAudioSettings& settings)
{
    RETURN_IF_FAILED(config.SetLayer(MpegAudioLayer::Layer2));
    RETURN_IF_FAILED(config.SetVersion(MpegAudioVersion::Mpeg2));
    return SetMpegRate(config, settings, MpegAudioVersion::Mpeg1);
}

HRESULT ApplyAACSettings(IZAR9AACEncoderConfig& config, const CQualityAudioSettings& settings)
{
    constexpr int32_t kBestQuality = 100;
    const LONG bitrate = BitsPerSecond(settings.vBitrate.GetCurrentValue());
    // Constant and average modes are steered by bitrate, and average also lifts the peak limit.
    // The other two are steered by quality: variable takes the best, while quality-based clamps
    // the user's number, so 0 becomes 1 and 150 becomes 100. An unknown mode leaves the encoder as
    // it is and still succeeds.
    switch (settings.eBitrateMode.GetValue()) {
    case AudioBitrateMode::Cbr: return config.SetBitrate(bitrate);
    case AudioBitrateMode::Abr:
        RETURN_IF_FAILED(config.SetBitrate(bitrate));
        return config.SetPeakBitrate(kEncoderValueUnset);
    case AudioBitrateMode::Vbr: return config.SetQuality(kBestQuality);
    case AudioBitrateMode::Qbr: return config.SetQuality(std::clamp(settings.nQuality.value, 1, kBestQuality));
    default: return S_OK;
    }
}

HRESULT ApplyOGGSettings(IZAR9OGGEncoderConfig& config, const CQualityAudioSettings& settings)
{
    constexpr int32_t kDefaultBitrate = 128;
    constexpr LONG kUnset = kEncoderValueUnset;
    const int32_t chosen = settings.vBitrate.GetCurrentValue();
    // With no bitrate chosen, 128 kbit/s stands in, so the modes that need a rate have one to work
    // from.
    const LONG nominal = BitsPerSecond(chosen == kNoValue ? kDefaultBitrate : chosen);
    switch (settings.eBitrateMode.GetValue()) {
    case AudioBitrateMode::Cbr: return config.SetRate(kUnset, nominal, kUnset, kUnset);
    // The rates are half, once and one and a half times the nominal one: 128 kbit/s gives 64, 128
    // and 192.
    case AudioBitrateMode::Abr: return config.SetRate(nominal / 2, nominal, nominal + nominal / 2, kUnset);
    case AudioBitrateMode::Vbr:
    // Quality alone steers these modes, so all three rates stay unset and the nominal rate
    // computed above is not used.
    case AudioBitrateMode::Qbr: return config.SetRate(kUnset, kUnset, kUnset, kBestVorbisQuality);
    default: return S_OK;
    }
}

// Config and Settings are deduced from the function pointer, so the interface queried is the one
// the function takes. The cast to a reference throws std::bad_cast on the wrong class, so a table
// row must pair its class name with a function for that class.
template <class Config, class Settings>
HRESULT CallWithConfig(HRESULT (*apply)(Config&, const Settings&), IBaseFilter* encoder, const CPSDOM& settings)
{
    ComPtr<Config> config;
    RETURN_IF_FAILED(Query(encoder, config));
    return apply(*config, dynamic_cast<const Settings&>(settings));
}

/// Gives a function above the interface and the settings class that it takes.
template <auto Function>
HRESULT Apply(IBaseFilter* encoder, const CPSDOM& settings)
{
    return CallWithConfig(Function, encoder, settings);
}

// Class names must be unique, since the first match wins. Fields left out take the defaults of
// AudioCodecSetup: the AMR and FLAC rows have a filter but nothing to tell it. G.726 and IMA ADPCM
// share a component and differ only in the format set before connecting. The WMA and PCM rows have
// no filter; WMA still gives a subtype, while PCM's encoder stays a null GUID.
constexpr AudioCodecSetup kCodecs[] = {
    {.settingsClass = CQelvoBECmAudioSettingsLameEncoder::kClassName,
     .encoder = component::kMpegAudioEncoder,
     .settingsMayName = false,
     .connect = ConnectMp3,
     .apply = Apply<ApplyLameSettings>},
    {.settingsClass = CQelvoBECmAudioSettingsMpegLayer2Encoder::kClassName,
     .encoder = component::kMpegAudioEncoder,
     .apply = Apply<ApplyMpegLayer2Settings>},
    {.settingsClass = CQelvoBECmAudioSettingsAACEncoder::kClassName,
     .encoder = component::kAacEncoder,
     .apply = Apply<ApplyAACSettings>},
    {.settingsClass = CQelvoBECmAudioSettingsOGGEncoder::kClassName,
     .encoder = component::kVorbisEncoder,
     .apply = Apply<ApplyOGGSettings>},
    {.settingsClass = CQelvoBECmAudioSettingsG726Encoder::kClassName,
     .encoder = component::kG726Codec,
     .connect = ConnectAdpcm<AdpcmFormat::G726>},
    {.settingsClass = CQelvoBECmAudioSettingsIMAADPCMEncoder::kClassName,
     .encoder = component::kG726Codec,
     .connect = ConnectAdpcm<AdpcmFormat::Ima>},
    {.settingsClass = CQelvoBECmAudioSettingsAMREncoder::kClassName, .encoder = component::kAmrEncoder},
    {.settingsClass = CQelvoBECmAudioSettingsFLAC::kClassName, .encoder = component::kFlacEncoder},
    {.settingsClass = CQelvoBECmAudioSettingsWMAEncoder::kClassName,
     .encoder = kWindowsMediaAudio2,
     .hasFilter = false},
    {.settingsClass = CQelvoBECmAudioSettingsPCMEncoder::kClassName, .settingsMayName = false, .hasFilter = false},
};

} // namespace

const AudioCodecSetup* FindAudioCodec(const CPSDOM& settings)
{
    // The comparison is by class name and not by C++ type, so a derived class with a name of its
    // own needs its own row. The returned pointer leads into a static table and stays valid; the
    // caller does not own it.
    const auto* codec = std::ranges::find(kCodecs, settings.GetClassName(), &AudioCodecSetup::settingsClass);
    return codec != std::end(kCodecs) ? codec : nullptr;
}
