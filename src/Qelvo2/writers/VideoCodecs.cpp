/*
 * Turns each kind of video settings into calls on the encoder that handles it. FindVideoCodec
 * looks up the settings' class name in kCodecs; the row it finds holds the encoder's id and a
 * function that casts the settings to their own class and applies them for one run. The run
 * supplies the encoder, the pass and the statistics file. The MPEG-4, AVC and FLV functions accept
 * two-pass runs, while the others answer anything but a single pass with E_INVALIDARG.
 */
#include "Qelvo2/writers/VideoCodecs.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/FlvEncoderDoc.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "platform/support/Bstr.h"
#include "platform/support/Text.h"

#include <zar9/filters/Encoders.h>

#include <algorithm>

namespace {

template <class Choice, class Named>
LONG NumberOf(const Choice& choice, Named fallback)
{
    return static_cast<LONG>(choice.GetValueOr(fallback));
}

/// From the settings' 1 (coarsest) to 100 (finest) to the encoder's 31 to 1.
float QuantizerOf(uint32_t quality)
{
    // Quality 100 gives 1, 50 gives 16 and 1 gives 30.7. The clamp makes 0 count as 1 and 500 as
    // 100, so the result stays within the encoder's range.
    return static_cast<float>(31.0 - std::clamp(quality, 1u, 100u) * 30.0 / 100.0);
}

void FillRecord(Mpeg4EncoderRecord& record, const CQelvoBECmVideoSettingZAR9& settings)
{
    record.profile = NumberOf(settings.profile, Mpeg4Profile::Unrestricted);
    record.quantizationMode = NumberOf(settings.quantizationMode, QuantizationMode::H263);
    record.useBFrames = settings.bBFrames.value;
    record.maxBFrames = settings.iNumBFrames.value;
    record.useQuantizer = settings.bUseQuant.value;
    record.bitrate = settings.iBitrate.value;
    record.quantizer = QuantizerOf(settings.dwQuant.value);
    record.quality = NumberOf(settings.quality, VideoQuality::Medium);
    record.keyFrameInterval = settings.iKFInterval.value;
    record.motionSearchRange = 127;
    record.quarterPixel = settings.bQuarterpel.value;
    record.interlaced = NumberOf(settings.interlaced, Interlacing::Progressive);
    record.fourcc = NumberOf(settings.fourcc, Mpeg4FourCC::Dx50);
    record.rateDeviation = static_cast<float>(settings.dRCDeviation.value);
    record.psychovisualLevel = NumberOf(settings.psychovisualLevel, PsychovisualLevel::Off);
    record.contentType = NumberOf(settings.contentType, ContentType::Generic);
}

HRESULT ApplyZAR9Settings(CQelvoBECmVideoSettingZAR9& settings, const VideoEncoderRun& run)
{
    ComPtr<IZAR9VideoEncoderConfig> config;
    RETURN_IF_FAILED(Query(run.encoder, config));
    Mpeg4EncoderRecord record{.version = kMpeg4RecordVersion};
    // Only success counts here: the values read are replaced by the fresh record below, in which
    // the fields not named go back to their defaults.
    RETURN_IF_FAILED(config->Configure(Mpeg4Command::Read, &record, nullptr));

    record = {.version = kMpeg4RecordVersion, .pixelAspectX = 1, .pixelAspectY = 1};
    record.pass = static_cast<EncoderPass>(run.pass);
    // For the second pass the record carries just the version, the pixel aspect and the pass; the
    // bitrate and the other choices are not filled in again.
    if (run.pass != Pass::Second)
        FillRecord(record, settings);
    // The path goes into a field of the record, and one that does not fit fails the call before
    // anything is written to the encoder.
    if (run.pass == Pass::First && !CopyToField(record.statisticsFile, Narrow(run.statisticsFile, CP_ACP)))
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

    RETURN_IF_FAILED(config->Configure(Mpeg4Command::Write, &record, nullptr));
    // The settings are read back after the write, and a failed read fails the whole call.
    return config->Configure(Mpeg4Command::Read, &record, nullptr);
}

bool IsSinglePassMode(AvcRateControl mode)
{
    using enum AvcRateControl;
    return mode == AverageBitrate || mode == ConstantQuantizer || mode == ConstantQuality;
}

HRESULT ApplyAVCSettings(ZAR9x2PropertyAVCProfile& settings, const VideoEncoderRun& run)
{
    ComPtr<IZAR9AVCEncoderConfig> config;
    RETURN_IF_FAILED(Query(run.encoder, config));

    // This is a reference into the settings: a two-pass run overwrites their rate control mode and
    // statistics path, and both stay changed after the call.
    int32_t& mode = settings.eRateControlMode.lValue;
    if (run.pass == Pass::Single) {
        // A mode left behind by an earlier two-pass run is refused here until a single-pass mode
        // is set again.
        RETURN_HR_IF(E_INVALIDARG, !IsSinglePassMode(static_cast<AvcRateControl>(mode)));
    } else {
        mode = static_cast<int32_t>(run.pass == Pass::First ? AvcRateControl::FirstPass : AvcRateControl::SecondPass);
        settings.wsIntermeiateFile.SetValue(run.statisticsFile);
    }

    std::string xml;
    RETURN_HR_IF(E_FAIL, FAILED(ObjectToXMLText(xml, &settings)));
    // The temporary Bstr lives until the end of this statement, so the text stays valid during the
    // call.
    return config->SetSettings(Bstr(Widen(xml, CP_THREAD_ACP)).Get());
}

// Sets nothing on an encoder. It only accepts a single pass without an external encoder.
HRESULT CheckWMVSettings(CQelvoBECmVideoSettingWMV& settings, const VideoEncoderRun& run)
{
    return run.pass != Pass::Single || settings.bUseExternalEncoder ? E_INVALIDARG : S_OK;
}

const char* FlvModeOf(Pass pass)
{
    switch (pass) {
    case Pass::Single: return "onepass_abr";
    case Pass::First: return "twopass_abr_first_pass";
    default: return "twopass_abr_second_pass";
    }
}

HRESULT ApplyFLVSettings(CQelvoBECmVideoSettingFLV& settings, const VideoEncoderRun& run)
{
    ComPtr<IZAR9FLVEncoderConfig> config;
    RETURN_IF_FAILED(Query(run.encoder, config));

    // The document is built afresh for each call: the bitrate comes from the settings, the file
    // name and mode from the run, and the other values assigned are fixed here.
    ZAR9x2FLVEncoderDoc document;
    document.sTempFileName = run.statisticsFile;
    document.iMinGOPInterval = 5;
    document.iMaxGOPInterval = 50;
    document.dBitrateVariance = 0.75;
    document.iQuality = 85;
    document.iBitrate = settings.iBitrate.value;
    document.sMotionEstimationMethod = "normal";
    document.sEncodingMode = FlvModeOf(run.pass);

    std::string xml;
    RETURN_HR_IF(E_FAIL, FAILED(ObjectToXMLText(xml, &document)));
    return config->SetSettings(Widen(xml).c_str());
}

// Holds the condition that the MJPEG, MPEG-1 and MPEG-2 functions share: a two-pass run, or one
// without a media type, gets E_INVALIDARG and the encoder is not queried.
template <class Config>
HRESULT QuerySinglePassEncoder(const VideoEncoderRun& run, ComPtr<Config>& config)
{
    return run.pass == Pass::Single && run.hasMediaType ? Query(run.encoder, config) : E_INVALIDARG;
}

HRESULT ApplyMJPEGSettings(CQelvoBECmVideoSettingMJPEG& settings, const VideoEncoderRun& run)
{
    ComPtr<IZAR9MJPEGEncoderConfig> config;
    RETURN_IF_FAILED(QuerySinglePassEncoder(run, config));
    RETURN_IF_FAILED(config->SetRateMode(MjpegRateMode::Bitrate));
    return config->SetBitrate(settings.iBitrate.value);
}

// The first call that fails ends the sequence, so the rate mode is set only after the encoder has
// accepted the bitrate and both frame distances.
HRESULT SetMpegRate(IZAR9MpegVideoEncoderConfig& config, int32_t bitrate, MpegVideoRateMode mode)
{
    constexpr LONG kKeyFrameInterval = 15;
    constexpr LONG kReferenceDistance = 3;
    RETURN_IF_FAILED(config.SetBitrate(bitrate));
    RETURN_IF_FAILED(config.SetKeyFrameInterval(kKeyFrameInterval));
    RETURN_IF_FAILED(config.SetReferenceDistance(kReferenceDistance));
    return config.SetRateMode(mode);
}

HRESULT ApplyMPEG1Settings(CQelvoBECmVideoSettingMPEG1& settings, const VideoEncoderRun& run)
{
    ComPtr<IZAR9MpegVideoEncoderConfig> config;
    RETURN_IF_FAILED(QuerySinglePassEncoder(run, config));
    RETURN_IF_FAILED(config->SetVersion(MpegVideoVersion::Mpeg1));
    return SetMpegRate(*config, settings.iBitrate.value, MpegVideoRateMode::Constant);
}

MpegVideoRateMode RateModeOf(VideoBitrateMode mode)
{
    switch (mode) {
    case VideoBitrateMode::Vbr: return MpegVideoRateMode::Variable;
    case VideoBitrateMode::Abr: return MpegVideoRateMode::Average;
    default: return MpegVideoRateMode::Constant;
    }
}

HRESULT ApplyMPEG2Settings(CQelvoBECmVideoSettingMPEG2& settings, const VideoEncoderRun& run)
{
    ComPtr<IZAR9MpegVideoEncoderConfig> config;
    RETURN_IF_FAILED(QuerySinglePassEncoder(run, config));
    RETURN_IF_FAILED(config->SetVersion(MpegVideoVersion::Mpeg2));
    RETURN_IF_FAILED(config->SetProfile(MpegVideoProfile::Main));
    RETURN_IF_FAILED(config->SetLevel(MpegVideoLevel::Main));
    return SetMpegRate(*config, settings.iBitrate.value, RateModeOf(settings.eBRCMode.GetValue()));
}

// Ties a settings class to its function. The cast throws std::bad_cast for settings of another
// class, so a row may be used only with settings whose class name it was found by.
template <class Settings, HRESULT (*Apply)(Settings&, const VideoEncoderRun&)>
constexpr VideoCodec Codec(GUID encoder, bool settingsMayName = true)
{
    return {Settings::kClassName, encoder, settingsMayName,
            [](CPSDOM& settings, const VideoEncoderRun& run) { return Apply(dynamic_cast<Settings&>(settings), run); }};
}

// MPEG-1 and MPEG-2 share one encoder component, which is why their functions set the version
// before anything else.
constexpr VideoCodec kCodecs[] = {
    Codec<CQelvoBECmVideoSettingZAR9, ApplyZAR9Settings>(component::kMpeg4Encoder),
    Codec<ZAR9x2PropertyAVCProfile, ApplyAVCSettings>(component::kH264Encoder, false),
    Codec<CQelvoBECmVideoSettingWMV, CheckWMVSettings>({}, false),
    Codec<CQelvoBECmVideoSettingMJPEG, ApplyMJPEGSettings>(component::kMjpegEncoder),
    Codec<CQelvoBECmVideoSettingFLV, ApplyFLVSettings>(component::kFlvEncoder),
    Codec<CQelvoBECmVideoSettingMPEG1, ApplyMPEG1Settings>(component::kMpegVideoEncoder),
    Codec<CQelvoBECmVideoSettingMPEG2, ApplyMPEG2Settings>(component::kMpegVideoEncoder),
};

} // namespace

const VideoCodec* FindVideoCodec(const CPSDOM& settings)
{
    // The result points into the static table, so the caller owns nothing; null means that no row
    // has this class name.
    const VideoCodec* codec = std::ranges::find(kCodecs, settings.GetClassName(), &VideoCodec::settingsClass);
    return codec != std::end(kCodecs) ? codec : nullptr;
}
