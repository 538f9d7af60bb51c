#include "Qelvo2/MediaConverter/SampleProfile.h"

#include "Qelvo2/MediaConverter/DevicePresets.h"
#include "Qelvo2/MediaConverter/HostText.h"
#include "Qelvo2/MediaConverter/WarmUp.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/MpegSettings.h"

#include <cmath>

namespace {

using FileSettings = CQelvoBECmFileFormatSettings;

constexpr size_t kShortestPath = 10;
constexpr LONG kOnlyStream = 0;

/// The setters work on the first video encoder of the list, chosen or not, unless it is MPEG-1 or MPEG-2.
HRESULT GetVideoEncoder(FileSettings& file, CVideoEncoderSettings*& encoder)
{
    CPSDOM* item = file.m_CmVideo.GetItem(0);
    RETURN_IF_NULL(item);
    encoder = DomCast<CVideoEncoderSettings>(item);
    return encoder && !DomCast<CMpegVideoSettings>(item) ? S_OK : E_FAIL;
}

HRESULT GetAudioItem(FileSettings& file, LONG stream, CPSDOM*& item)
{
    RETURN_HR_IF(E_INVALIDARG, stream != kOnlyStream);
    item = file.m_CmAudio.GetChosenItem();
    return item ? S_OK : E_POINTER;
}

/// The settings of the four encoders whose bitrate, channels and sample rate can all be set; else null.
CBitrateAudioSettings* AsAdjustable(CPSDOM* item)
{
    const bool adjustable =
        DomCast<CQelvoBECmAudioSettingsLameEncoder>(item) || DomCast<CQelvoBECmAudioSettingsOGGEncoder>(item) ||
        DomCast<CQelvoBECmAudioSettingsAACEncoder>(item) || DomCast<CQelvoBECmAudioSettingsWMAEncoder>(item);
    return adjustable ? DomCast<CBitrateAudioSettings>(item) : nullptr;
}

/// Why the channels and sample rate of any other encoder cannot be set.
HRESULT RefusalFor(CPSDOM* item)
{
    return DomCast<CSpeechAudioSettings>(item) ? E_ACCESSDENIED : E_FAIL;
}

std::optional<StereoMode> ToStereoMode(LONG mode)
{
    switch (mode) {
    case ZAR9_STEREO_MODE_STEREO: return StereoMode::Stereo;
    case ZAR9_STEREO_MODE_JOINT_STEREO: return StereoMode::JointStereo;
    case ZAR9_STEREO_MODE_MONO: return StereoMode::Mono;
    default: return std::nullopt;
    }
}

} // namespace

CZAR9MediaConverterSampleProfileImpl::CZAR9MediaConverterSampleProfileImpl()
{
    WarmUpPropertyClasses();
}

void CZAR9MediaConverterSampleProfileImpl::DiscardProfile()
{
    m_profile.reset();
    m_device = kNoDevice;
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetProfile(BSTR pathOrXml)
try {
    RETURN_IF_NULL(pathOrXml);
    AutoLock lock(m_lock);
    DiscardProfile();

    const std::string utf8 = Narrow(pathOrXml);
    RETURN_HR_IF(E_INVALIDARG, NamesAFile(utf8) && utf8.size() < kShortestPath);
    return ObjectFromPathOrXml(m_profile, pathOrXml);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::CreateDeviceProfile(LONG device)
try {
    AutoLock lock(m_lock);
    DiscardProfile();
    m_device = device;
    return CreateDevicePreset(device, m_profile);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::GetXML(BSTR* xml)
try {
    RETURN_IF_FAILED(HandOut(xml, nullptr));
    AutoLock lock(m_lock);
    if (m_profile)
        return ObjectToBstr(*m_profile, xml);
    m_device = kNoDevice;
    return E_FAIL;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::ApplySettings()
{
    AutoLock lock(m_lock);
    const auto replays = [this](const auto& setting) { return setting.given || m_replaysAll; };

    // The quality level replaces the remembered video bitrate and passes by those that suit the present device.
    if (replays(m_quality))
        RETURN_IF_FAILED(SetQualityLevel(m_quality.value));
    if (replays(m_size))
        RETURN_IF_FAILED(SetResizeSize(m_size.value.width, m_size.value.height));
    if (replays(m_videoBitrate))
        RETURN_IF_FAILED(SetVideoBitrate(m_videoBitrate.value));
    if (replays(m_audioBitrate))
        RETURN_IF_FAILED(SetAudioBitrate(kOnlyStream, m_audioBitrate.value));
    if (replays(m_splittingSize))
        RETURN_IF_FAILED(SetSplittingSize(m_splittingSize.value));
    if (replays(m_frameRate))
        RETURN_IF_FAILED(SetFrameRate(m_frameRate.value));
    if (replays(m_passes))
        RETURN_IF_FAILED(SetPassCount(m_passes.value));
    if (replays(m_stereoMode))
        RETURN_IF_FAILED(SetAudioStereoMode(kOnlyStream, m_stereoMode.value));
    if (replays(m_sampleRate))
        RETURN_IF_FAILED(SetAudioSampleRate(kOnlyStream, m_sampleRate.value));
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::RecreateProfile()
{
    AutoLock lock(m_lock);
    m_replaysAll = true;
    return CreateDeviceProfile(m_device);
}

/// The frame of every setter: `change` puts the value into the profile's file settings.
template <class Value, class Change>
HRESULT CZAR9MediaConverterSampleProfileImpl::Adjust(Remembered<Value>& setting, Value value, Change change)
try {
    AutoLock lock(m_lock);
    RETURN_IF_NULL(m_profile);
    setting.given = true;
    RETURN_IF_FAILED(change(m_profile->m_CmFile));
    setting.value = value;
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetQualityLevel(LONG level)
{
    return Adjust(m_quality, level, [&](FileSettings&) {
        LONG bitrate = 0;
        RETURN_IF_FAILED(GetBitrateForQuality(m_device, level, bitrate));
        RETURN_IF_FAILED(SetPassCount(1));
        return SetVideoBitrate(bitrate);
    });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetResizeSize(LONG width, LONG height)
{
    return Adjust(m_size, {width, height}, [&](FileSettings& file) {
        CVideoEncoderSettings* encoder = nullptr;
        RETURN_IF_FAILED(GetVideoEncoder(file, encoder));
        RETURN_IF_FAILED(encoder->iResize_width.SetValue(width));
        return encoder->iResize_height.SetValue(height);
    });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetPassCount(LONG passes)
{
    return Adjust(m_passes, passes, [&](FileSettings& file) { return file.bTwoPassEncoding.SetValue(passes != 1); });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetAudioBitrate(LONG stream, LONG bitrate)
{
    return Adjust(m_audioBitrate, bitrate, [&](FileSettings& file) {
        CPSDOM* item = nullptr;
        RETURN_IF_FAILED(GetAudioItem(file, stream, item));
        if (auto* speech = DomCast<CSpeechAudioSettings>(item))
            return speech->vBitrate.SelectValue(bitrate);
        CBitrateAudioSettings* encoder = AsAdjustable(item);
        return encoder ? encoder->vBitrate.SelectValue(bitrate) : E_FAIL;
    });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetAudioStereoMode(LONG stream, LONG mode)
{
    return Adjust(m_stereoMode, mode, [&](FileSettings& file) {
        CPSDOM* item = nullptr;
        RETURN_IF_FAILED(GetAudioItem(file, stream, item));
        const std::optional<StereoMode> stereoMode = ToStereoMode(mode);
        RETURN_HR_IF(E_INVALIDARG, !stereoMode);
        CBitrateAudioSettings* encoder = AsAdjustable(item);
        return encoder ? encoder->eStereoMode.Choose(*stereoMode) : RefusalFor(item);
    });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetAudioSampleRate(LONG stream, LONG rate)
{
    return Adjust(m_sampleRate, rate, [&](FileSettings& file) {
        CPSDOM* item = nullptr;
        RETURN_IF_FAILED(GetAudioItem(file, stream, item));
        CBitrateAudioSettings* encoder = AsAdjustable(item);
        return encoder ? encoder->vSampletrate.SelectValue(rate) : RefusalFor(item);
    });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetVideoBitrate(LONG bitrate)
{
    return Adjust(m_videoBitrate, bitrate, [&](FileSettings& file) {
        CVideoEncoderSettings* encoder = nullptr;
        RETURN_IF_FAILED(GetVideoEncoder(file, encoder));
        return encoder->iBitrate.SetValue(bitrate);
    });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetSplittingSize(LONGLONG megabytes)
{
    return Adjust(m_splittingSize, megabytes,
                  [&](FileSettings& file) { return file.llSplittingSize.SetValue(megabytes); });
}

STDMETHODIMP CZAR9MediaConverterSampleProfileImpl::SetFrameRate(double framesPerSecond)
{
    return Adjust(m_frameRate, framesPerSecond, [&](FileSettings& file) {
        RETURN_HR_IF(E_INVALIDARG, !std::isfinite(framesPerSecond)); // A loaded profile may have no range.
        RETURN_IF_FAILED(file.dFrameRate.SetValue(framesPerSecond));
        return file.bChangeFrameRate.SetValue(true);
    });
}
