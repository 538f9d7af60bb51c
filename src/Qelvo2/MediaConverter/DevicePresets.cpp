/*
 * Builds encoding profiles for known devices from one constant table and answers which bitrate
 * belongs to a quality level. CreateDevicePreset finds the row by device number, then fills in
 * caption, file format, audio and video in turn. Container, encoder classes and bitrates come from
 * the row, while picture size and frame rate are the same for each device. GetBitrateForQuality
 * reads the same rows but changes no profile.
 */
#include "Qelvo2/MediaConverter/DevicePresets.h"

#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/VideoEncoders.h"

#include <algorithm>

namespace {

struct QualityBitrates {
    LONG high;
    LONG medium;
    LONG low;
};

// One row per device. The string views and the span refer to constant data, so a row owns nothing.
struct Preset {
    ZAR9Device device;
    Caption caption;
    Container container;
    std::string_view extension;
    std::string_view audioClass;
    std::span<const int32_t> sampleRates; ///< Where the container takes fewer than the encoder offers.
    // Read only when sampleRates is not empty, and then expected to be one of those rates.
    int32_t sampleRate = 0;
    std::string_view videoClass;
    // The starting bitrate, which need not match a quality level: the X-Box row starts at 910
    // while its levels run from 4000 to 8000.
    int32_t bitrate;
    // Left empty for a device without levels, as in the Flash Video row.
    std::optional<QualityBitrates> qualities;
};

// CreateDevicePreset tests these before it searches the table. GetBitrateForQuality does not
// consult them.
constexpr LONG kReservedDevices[] = {1, 2, 4};
constexpr int32_t kFlashSampleRates[] = {11025, 22050, 44100};
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;

constexpr Preset kPresets[] = {
    {
        .device = ZAR9_DEVICE_WII,
        .caption = {{"Nintendo WII", 26152}, {"Nintendo Wii", 26153}},
        .container = Container::Avi,
        .extension = "avi",
        .audioClass = CQelvoBECmAudioSettingsPCMEncoder::kClassName,
        .videoClass = CQelvoBECmVideoSettingMJPEG::kClassName,
        .bitrate = 2000,
        .qualities = QualityBitrates{4000, 3000, 2000},
    },
    {
        .device = ZAR9_DEVICE_ZUNE,
        .caption = {{"ZUNE", 26144}, {"ZUNE", 26145}},
        .container = Container::Wmv,
        .extension = "wmv",
        .audioClass = CQelvoBECmAudioSettingsWMAEncoder::kClassName,
        .videoClass = CQelvoBECmVideoSettingWMV::kClassName,
        .bitrate = 768,
        .qualities = QualityBitrates{1200, 768, 512},
    },
    {
        .device = ZAR9_DEVICE_XBOX,
        .caption = {{"X-Box", 25766}, {"X-Box", 25767}},
        .container = Container::Wmv,
        .extension = "wmv",
        .audioClass = CQelvoBECmAudioSettingsWMAEncoder::kClassName,
        .videoClass = CQelvoBECmVideoSettingWMV::kClassName,
        .bitrate = 910,
        .qualities = QualityBitrates{8000, 6000, 4000},
    },
    {
        .device = ZAR9_DEVICE_FLASH_VIDEO,
        .caption = {{"Flash Video"}, {"Flash Video"}},
        .container = Container::Flv,
        .extension = "flv",
        .audioClass = CQelvoBECmAudioSettingsLameEncoder::kClassName,
        .sampleRates = kFlashSampleRates,
        .sampleRate = 22050,
        .videoClass = CQelvoBECmVideoSettingFLV::kClassName,
        .bitrate = 510,
    },
};

// The result points into the constant table, so it stays valid and must not be freed. It is null
// when no row has the number.
const Preset* FindPreset(LONG device)
{
    const auto found = std::ranges::find(kPresets, device, &Preset::device);
    return found != std::end(kPresets) ? found : nullptr;
}

void SetUpFile(CQelvoBECmFileFormatSettings& file, const Preset& preset)
{
    file.eContainerFormat.SetVisible(true);
    file.eContainerFormat.SetEntryVisibleByValue(static_cast<int32_t>(preset.container), true);
    file.eContainerFormat.Choose(preset.container);
    file.sFileExt.SetValue(preset.extension);

    // The default is set along with the value, so 15 frames per second is also the profile's
    // default.
    file.dFrameRate.value = file.dFrameRate.defValue = 15.0;
    file.dFrameRate.step = 0.01;
    // The upper limit is 2 to the power of 40, or 1,099,511,627,776. The 64-bit operand is needed
    // because a 32-bit int cannot be shifted that far.
    InitNumber(file.llSplittingSize, {{"File splitting size", 25776}, {"File splitting size.", 25777}},
               {.initial = 0, .min = 0, .max = int64_t{1} << 40});
}

HRESULT SetUpAudio(CQelvoBECmAudioSettings& audio, const Preset& preset)
{
    auto* encoder = audio.Select<CSampledAudioSettings>(preset.audioClass);
    RETURN_HR_IF(E_OUTOFMEMORY, !encoder);
    // Rows without a rate list keep the encoder's own rates. Going on would call front() on an
    // empty span, which is undefined.
    RETURN_HR_IF(S_OK, preset.sampleRates.empty());
    encoder->vSampletrate.SetValues(preset.sampleRates.front(), preset.sampleRates);
    return encoder->vSampletrate.SelectValue(preset.sampleRate);
}

HRESULT SetUpVideo(CQelvoBECmVideoSettings& video, const Preset& preset)
{
    auto* encoder = video.Select<CResizeGroup>(preset.videoClass);
    RETURN_HR_IF(E_OUTOFMEMORY, !encoder);
    encoder->iBitrate.SetValue(preset.bitrate);
    encoder->bResize.SetValue(true);
    encoder->bKeepAspectRatio.SetValue(false);
    encoder->iResize_width.SetValue(kWidth);
    encoder->iResize_height.SetValue(kHeight);
    return S_OK;
}

} // namespace

HRESULT CreateDevicePreset(LONG device, std::unique_ptr<CQelvoBEProfile>& out)
{
    RETURN_HR_IF(E_NOTIMPL, std::ranges::count(kReservedDevices, device) != 0);
    const Preset* preset = FindPreset(device);
    RETURN_HR_IF(E_INVALIDARG, !preset);

    // The profile is built locally and moved out only at the end, so a failed step leaves the
    // caller's pointer unchanged.
    auto profile = std::make_unique<CQelvoBEProfile>();
    SetCaption(*profile, preset->caption);
    SetUpFile(profile->m_CmFile, *preset);
    RETURN_IF_FAILED(SetUpAudio(profile->m_CmFile.m_CmAudio, *preset));
    RETURN_IF_FAILED(SetUpVideo(profile->m_CmFile.m_CmVideo, *preset));
    out = std::move(profile);
    return S_OK;
}

HRESULT GetBitrateForQuality(LONG device, LONG level, LONG& bitrate)
{
    const Preset* preset = FindPreset(device);
    RETURN_HR_IF(E_ACCESSDENIED, !preset);
    RETURN_HR_IF(E_NOTIMPL, !preset->qualities);

    // Levels 1 and 2 both mean high, and a number outside 1 to 3 means low. For the Zune row,
    // level 2 gives 1200, level 3 gives 768, and 4 or 0 gives 512.
    switch (level) {
    case 1:
    case 2: bitrate = preset->qualities->high; break;
    case 3: bitrate = preset->qualities->medium; break;
    default: bitrate = preset->qualities->low; break;
    }
    return S_OK;
}
