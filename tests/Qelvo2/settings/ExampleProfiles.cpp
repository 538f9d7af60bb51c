/*
 * Builds the example profiles from a table and returns each as indented XML. MakeExampleProfile()
 * looks up the row and lets SetUp() apply it to a new profile: container and extension first, then
 * picture size and rate, then the encoders, and last the row's own change. Each step goes through
 * Check(), which turns a failed HRESULT into an exception, so a half-built profile is never
 * returned. The tests compare the result with the stored files, so a change to the table, the
 * order of steps or the indentation means writing those files again.
 */
#include "ExampleProfiles.h"

#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/settings/Profile.h"
#include "Qelvo2/settings/Registration.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "platform/support/Text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <source_location>
#include <stdexcept>

namespace {

struct Picture {
    int32_t width;
    int32_t height;
    double frameRate;
};

// One row of the table. A member left at zero, empty or null makes SetUp() skip that step, so the
// class's default stays: "3gp" names no sample rate and keeps the 8000 of its encoder.
struct Example {
    std::string_view name;
    std::string_view caption;
    std::string_view description;
    Container container;
    std::string_view extension;
    std::optional<Picture> letterbox; ///< Else the source's size and rate.
    std::string_view videoClass;      ///< Empty for none.
    int32_t videoBitrate = 0;
    std::string_view audioClass;
    int32_t audioBitrate = 0; ///< 0 keeps the encoder's.
    int32_t sampleRate = 0;
    bool stereo = false; ///< Rather than the encoder's joint stereo.
    // Runs after both encoders are selected and may therefore reach into them. It is a plain
    // function pointer and carries no data, which is why Aspect takes its ratio as a template
    // argument.
    void (*change)(CQelvoBECmFileFormatSettings& file) = nullptr;
};

// The default argument is evaluated where Check() is called, so the message names the failing step
// and not this function. Success codes other than S_OK pass as well.
void Check(HRESULT result, std::source_location place = std::source_location::current())
{
    if (FAILED(result))
        throw std::runtime_error(FormatText("line %u: 0x%08X", unsigned(place.line()), unsigned(result)));
}

template <class Settings>
Settings& Video(CQelvoBECmFileFormatSettings& file)
{
    // Dereferences without a check, so Settings must be the class of the row's video encoder or a
    // base of it, and the encoder must already be selected.
    return *file.m_CmVideo.GetChosen<Settings>();
}

void Mp4s(CQelvoBECmFileFormatSettings& file)
{
    Check(Video<CQelvoBECmVideoSettingZAR9>(file).fourcc.Choose(Mpeg4FourCC::Mp4s));
}

void VariableBitrate(CQelvoBECmFileFormatSettings& file)
{
    Check(Video<CQelvoBECmVideoSettingMPEG2>(file).eBRCMode.Choose(VideoBitrateMode::Vbr));
}

template <DisplayAspectRatio Ratio>
void Aspect(CQelvoBECmFileFormatSettings& file)
{
    // Asks for the common base class, so the same function serves the MPEG-1 row "vcd" and the
    // MPEG-2 row "dvd".
    Check(Video<CMpegVideoSettings>(file).eDisplayAspectRatio.Choose(Ratio));
}

/// The flags of this encoder are all set unless the profile clears them.
void PlainH264(CQelvoBECmFileFormatSettings& file)
{
    auto& video = Video<ZAR9x2PropertyAVCProfile>(file);
    for (PROP_BOOL* flag : {&video.bLossless, &video.bNoiseReduction, &video.bPSNRCalculation, &video.bSSIMCalculation,
                            &video.bNoFastPSkip, &video.bNoDctDecimate, &video.bP8x8MV})
        flag->value = false;
}

constexpr auto kMpeg4 = CQelvoBECmVideoSettingZAR9::kClassName;
constexpr auto kMpeg1 = CQelvoBECmVideoSettingMPEG1::kClassName;
constexpr auto kMpeg2 = CQelvoBECmVideoSettingMPEG2::kClassName;
constexpr auto kMp3 = CQelvoBECmAudioSettingsLameEncoder::kClassName;
constexpr auto kLayer2 = CQelvoBECmAudioSettingsMpegLayer2Encoder::kClassName;
constexpr auto kAac = CQelvoBECmAudioSettingsAACEncoder::kClassName;
constexpr auto kWma = CQelvoBECmAudioSettingsWMAEncoder::kClassName;
constexpr auto k4To3 = Aspect<DisplayAspectRatio::Standard>;
constexpr auto k16To9 = Aspect<DisplayAspectRatio::Wide>;

using enum Container;

// clang-format off
const Example kExamples[] = {
    {"avi", "AVI", "MPEG-4 video of the source's size with MP3 audio", Avi, "avi", {},
     kMpeg4, 2500, kMp3, 192, 44100},
    {"wmv", "Windows Media Video", "Windows Media video of the source's size with Windows Media audio", Wmv, "wmv", {},
     CQelvoBECmVideoSettingWMV::kClassName, 3000, kWma, 128, 44100},
    {"mpeg1", "MPEG-1", "MPEG-1 video of the source's size with layer II audio", Mpeg1, "mpg", {},
     kMpeg1, 4000, kLayer2, 224, 44100, true},
    {"mpeg2", "MPEG-2", "MPEG-2 video of the source's size with layer II audio", Mpeg2, "mpg", {},
     kMpeg2, 6000, kLayer2, 224, 48000, true, VariableBitrate},
    {"mp4", "MP4", "H.264 video of the source's size with AAC audio", Mp4, "mp4", {},
     ZAR9x2PropertyAVCProfile::kClassName, 2500, kAac, 160, 48000, false, PlainH264},
    {"3gp", "3GPP phone", "176 x 144 MPEG-4 video with AMR speech audio", ThreeGpp, "3gp", Picture{176, 144, 15},
     kMpeg4, 128, CQelvoBECmAudioSettingsAMREncoder::kClassName},
    {"psp", "PSP", "320 x 240 MPEG-4 video with AAC audio", Psp, "MP4", Picture{320, 240, 29.97},
     kMpeg4, 768, kAac, 64, 24000},
    {"nintendo", "Nintendo", "240 x 176 MPEG-4 video with G.726 audio in ASF", Nintendo, "asf", Picture{240, 176, 15},
     kMpeg4, 384, CQelvoBECmAudioSettingsG726Encoder::kClassName, 0, 0, false, Mp4s},
    {"asf", "ASF", "MPEG-4 video of the source's size with MP3 audio", Asf, "asf", {},
     kMpeg4, 2500, kMp3, 192, 44100, false, Mp4s},
    {"flv", "Flash Video", "Flash video of the source's size with MP3 audio", Flv, "flv", {},
     CQelvoBECmVideoSettingFLV::kClassName, 2000, kMp3, 128, 44100},
    {"vcd", "Video CD (PAL)", "352 x 288 MPEG-1 video with layer II audio", Vcd, "mpg", Picture{352, 288, 25},
     kMpeg1, 1150, kLayer2, 224, 44100, true, k4To3},
    {"svcd", "Super Video CD (PAL)", "480 x 576 MPEG-2 video with layer II audio", Svcd, "mpg", Picture{480, 576, 25},
     kMpeg2, 2040, kLayer2, 224, 44100, true, k4To3},
    {"mvcd", "MVCD (PAL)", "352 x 288 MPEG-1 video at a low bitrate, laid out as a Video CD", Mvcd, "mpg",
     Picture{352, 288, 25}, kMpeg1, 700, kLayer2, 128, 44100, true, k4To3},
    {"dvd", "DVD-Video (PAL, 16:9)", "720 x 576 MPEG-2 video with layer II audio", Dvd, "mpg", Picture{720, 576, 25},
     kMpeg2, 6000, kLayer2, 224, 48000, true, k16To9},
    {"ts", "Transport stream", "MPEG-2 video of the source's size with layer II audio", Ts, "mpg", {},
     kMpeg2, 6000, kLayer2, 224, 48000, true, VariableBitrate},
    {"hdts", "HD transport stream", "1920 x 1080 MPEG-2 video with layer II audio", HdTs, "mpg",
     Picture{1920, 1080, 25}, kMpeg2, 8000, kLayer2, 320, 48000, true, k16To9},
    {"mp3", "MP3", "MP3 audio at 192 kbit/s", Mp3, "mp3", {}, {}, 0, kMp3, 192, 44100},
    {"mpa", "MPEG audio", "Layer II audio at 224 kbit/s", Mpa, "mpa", {}, {}, 0, kLayer2, 224, 44100, true},
    {"ogg", "Ogg Vorbis", "Vorbis audio at 160 kbit/s", Ogg, "ogg", {}, {}, 0,
     CQelvoBECmAudioSettingsOGGEncoder::kClassName, 160, 44100},
    {"wma", "Windows Media Audio", "Windows Media audio at 128 kbit/s", Wma, "wma", {}, {}, 0, kWma, 128, 44100},
    {"wav", "WAVE", "Uncompressed 16-bit stereo audio", Wave, "wav", {}, {}, 0,
     CQelvoBECmAudioSettingsPCMEncoder::kClassName, 0, 44100},
    {"flac", "FLAC", "Losslessly compressed 16-bit stereo audio", Flac, "flac", {}, {}, 0,
     CQelvoBECmAudioSettingsFLAC::kClassName, 0, 44100},
};
// clang-format on

void SetUpVideo(CQelvoBECmFileFormatSettings& file, const Example& example)
{
    // The class is selected by name and handled through its base. If Select() gives null, E_FAIL
    // ends the build before the pointer is used.
    auto* video = file.m_CmVideo.Select<CVideoEncoderSettings>(example.videoClass);
    Check(video ? video->iBitrate.SetValue(example.videoBitrate) : E_FAIL);
    // Only the size lives in the encoder; the resize mode and the frame rate belong to the file
    // settings and are set in SetUp(). A letterbox needs both parts.
    if (example.letterbox) {
        Check(video->iResize_width.SetValue(example.letterbox->width));
        Check(video->iResize_height.SetValue(example.letterbox->height));
    }
}

void SetUpAudio(CQelvoBECmFileFormatSettings& file, const Example& example)
{
    auto* audio = file.m_CmAudio.Select<CAudioEncoderSettings>(example.audioClass);
    Check(audio ? S_OK : E_FAIL);
    // Null for an encoder that is no CSampledAudioSettings. The rows of such encoders must leave
    // sampleRate and stereo unset, or the null pointer would be used below.
    auto* sampled = DomCast<CSampledAudioSettings>(audio);
    if (example.sampleRate)
        Check(sampled->vSampletrate.SelectValue(example.sampleRate));
    if (example.stereo)
        Check(sampled->eStereoMode.Choose(StereoMode::Stereo));
    // SelectValue() takes an entry of the encoder's own list, so the number has to be one the
    // encoder offers.
    if (example.audioBitrate)
        Check(DomCast<CBitrateAudioSettings>(audio)->vBitrate.SelectValue(example.audioBitrate));
}

void SetUp(CQelvoBEProfile& profile, const Example& example)
{
    SetCaption(profile, {{example.caption}, {example.description}});
    CQelvoBECmFileFormatSettings& file = profile.m_CmFile;
    Check(file.eContainerFormat.Choose(example.container));
    // Has to follow the choice of the container, which sets an extension itself and would
    // overwrite this one, such as the "MP4" of the PSP row.
    Check(file.sFileExt.SetValue(example.extension));
    if (example.letterbox) {
        Check(file.eResizeMode.Choose(ResizeMode::Letterbox));
        // Enables dFrameRate, which is disabled while this flag is off, before the rate is set.
        Check(file.bChangeFrameRate.SetValue(true));
        Check(file.dFrameRate.SetValue(example.letterbox->frameRate));
    }
    if (!example.videoClass.empty())
        SetUpVideo(file, example);
    // Not optional like the video: each row must name an audio class, or the build fails.
    SetUpAudio(file, example);
    if (example.change)
        example.change(file);
}

/// Puts each element on a line of its own, indented by its depth. The writer puts no text between elements, and
/// escapes every ">" within a value.
std::string Indented(std::string_view xml)
{
    // An element with one empty child gives three lines, indented by 0, 2 and 0 spaces. The text
    // must end in ">", because the loop finds the end of each tag by that character.
    std::string lines;
    int depth = 0;
    for (size_t start = 0; start < xml.size();) {
        const size_t end = xml.find('>', start) + 1;
        const std::string_view tag = xml.substr(start, end - start);
        // A closing tag steps back before its line is indented, so that it lines up with its
        // opening tag; an opening tag adds to the depth only after its own line. A tag ending in
        // "/>" changes nothing.
        depth -= tag.starts_with("</");
        lines.append(2 * size_t(depth), ' ').append(tag).append("\n");
        depth += !tag.starts_with("</") && !tag.ends_with("/>");
        start = end;
    }
    return lines;
}

} // namespace

// The views refer to string literals and stay valid for the whole run. The order is that of the
// table, not alphabetical.
std::vector<std::string_view> ExampleProfileNames()
{
    std::vector<std::string_view> names;
    for (const Example& example : kExamples)
        names.push_back(example.name);
    return names;
}

// An empty result means either an unknown name, which prints nothing, or a failed step, which is
// reported on stderr with the name. The try block spans the whole function, and its handler can
// still use the parameter.
std::string MakeExampleProfile(std::string_view name)
try {
    RegisterSettingsClasses();
    // Compares name with the member name of each row and gives the end of the table if none
    // matches.
    const Example* example = std::ranges::find(kExamples, name, &Example::name);
    if (example == std::end(kExamples))
        return {};
    CQelvoBEProfile profile;
    SetUp(profile, *example);
    std::string xml;
    Check(ObjectToXMLText(xml, &profile));
    return Indented(xml);
} catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%.*s: %s\n", int(name.size()), name.data(), error.what());
    return {};
}
