/*
 * Converts clips with a range of profiles, devices and encoders and checks the results with
 * outside tools such as ffprobe, mediainfo, vcdimager and dvdauthor. Tables hold what is expected,
 * and some of them also a function that changes a Profile before it is handed to Convert. Such a
 * function selects an encoder, so it has to run before bitrates or other settings are made, as
 * these belong to the selected encoder. Combinations that a container or encoder cannot serve must
 * end in a reported failure.
 */
#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "support/conversion/Conversion.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <sstream>

namespace {

// A null codec means that no video stream is expected. `aspect` is that of the picture as shown,
// not of its pixel counts: a Video CD stores 352x288, which is 1.22, and is still expected at 4:3.
struct Picture {
    const char* codec = nullptr;
    int width = 320;
    int height = 240;
    double frameRate = 25;
    double aspect = 4.0 / 3;
};

struct Sound {
    const char* codec;
    int sampleRate = 44100;
    int channels = 2;
};

struct OutputCase {
    const char* name; ///< Of the example profile, unless a device is given.
    // Compared exactly, including case, with the name of the file that the conversion leaves.
    const wchar_t* extension;
    const char* format; ///< As mediainfo calls it.
    Picture picture;
    Sound sound;
    LONG device = 0;
};

constexpr double kWide = 16.0 / 9;

const OutputCase kOutputs[] = {
    {"avi", L".avi", "AVI", {"mpeg4"}, {"mp3"}},
    {"wmv", L".wmv", "Windows Media", {"wmv2"}, {"wmav2"}},
    {"mpeg1", L".mpg", "MPEG-PS", {"mpeg1video"}, {"mp2"}},
    {"mpeg2", L".mpg", "MPEG-PS", {"mpeg2video"}, {"mp2", 48000}},
    {"mp4", L".mp4", "MPEG-4", {"h264"}, {"aac", 48000}},
    {"3gp", L".3gp", "MPEG-4", {"mpeg4", 176, 144, 15, 176.0 / 144}, {"amr_nb", 8000, 1}},
    {"psp", L".MP4", "MPEG-4", {"mpeg4", 320, 240, 29.97}, {"aac", 24000}},
    {"nintendo", L".asf", "Windows Media", {"mpeg4", 240, 176, 15, 240.0 / 176}, {"adpcm_g726", 8000, 1}},
    {"asf", L".asf", "Windows Media", {"mpeg4"}, {"mp3"}},
    {"flv", L".flv", "Flash Video", {"flv1"}, {"mp3"}},
    {"vcd", L".mpg", "MPEG-PS", {"mpeg1video", 352, 288}, {"mp2"}},
    {"svcd", L".mpg", "MPEG-PS", {"mpeg2video", 480, 576}, {"mp2"}},
    {"mvcd", L".mpg", "MPEG-PS", {"mpeg1video", 352, 288}, {"mp2"}},
    {"dvd", L".mpg", "MPEG-PS", {"mpeg2video", 720, 576, 25, kWide}, {"mp2", 48000}},
    {"ts", L".mpg", "MPEG-TS", {"mpeg2video"}, {"mp2", 48000}},
    {"hdts", L".mpg", "MPEG-TS", {"mpeg2video", 1920, 1080, 25, kWide}, {"mp2", 48000}},
    {"mp3", L".mp3", "MPEG Audio", {}, {"mp3"}},
    {"mpa", L".mpa", "MPEG Audio", {}, {"mp2"}},
    {"ogg", L".ogg", "Ogg", {}, {"vorbis"}},
    {"wma", L".wma", "Windows Media", {}, {"wmav2"}},
    {"wav", L".wav", "Wave", {}, {"pcm_s16le"}},
    {"flac", L".flac", "FLAC", {}, {"flac"}},
    {"wii", L".avi", "AVI", {"mjpeg"}, {"pcm_s16le"}, 3},
    {"zune", L".wmv", "Windows Media", {"wmv2"}, {"wmav2"}, 5},
    {"xbox", L".wmv", "Windows Media", {"wmv2"}, {"wmav2"}, 6},
    {"flash", L".flv", "Flash Video", {"flv1"}, {"mp3", 22050}, 7},
};

struct Outputs : Conversion, testing::WithParamInterface<OutputCase> {};

void ExpectPicture(const Picture& expected, const ProbeSection& video, double seconds)
{
    EXPECT_EQ(expected.codec, video.Text("codec_name"));
    EXPECT_EQ(expected.width, video.Number("width"));
    EXPECT_EQ(expected.height, video.Number("height"));
    // One picture more or less is allowed, which also covers rates that give no whole number:
    // 29.97 for 3 seconds is 89.91, so 89 and 90 both pass.
    EXPECT_NEAR(expected.frameRate * seconds, video.Number("nb_read_packets"), 1);
    const double aspect = video.Number("display_aspect_ratio");
    // A stream that states no display aspect yields NaN, and its pixels are then taken as square.
    EXPECT_NEAR(expected.aspect, std::isnan(aspect) ? double(expected.width) / expected.height : aspect, 0.02);
}

void ExpectSound(const Sound& expected, const ProbeSection& audio)
{
    EXPECT_EQ(expected.codec, audio.Text("codec_name"));
    EXPECT_EQ(expected.sampleRate, audio.Number("sample_rate"));
    EXPECT_EQ(expected.channels, audio.Number("channels"));
}

// Gives the selection of any encoder class the same plain signature, so that a table row can name
// the class through a function pointer.
template <class Encoder>
void SelectVideo(Profile& profile)
{
    profile.Format().m_CmVideo.Select<Encoder>();
}

template <class Encoder>
void SelectAudio(Profile& profile)
{
    profile.Format().m_CmAudio.Select<Encoder>();
}

struct VideoCase {
    // Also the codec name that ffprobe must report for the output.
    const char* name;
    const char* container;
    void (*select)(Profile&);
    int bitrate = 1000;
    bool takesTwoPasses = false;
};

const VideoCase kVideoEncoders[] = {
    {"mpeg4", "avi", SelectVideo<CQelvoBECmVideoSettingZAR9>, 1000, true},
    {"h264", "mp4", SelectVideo<ZAR9x2PropertyAVCProfile>, 1000, true},
    {"flv1", "flv", SelectVideo<CQelvoBECmVideoSettingFLV>, 1000, true},
    {"wmv2", "wmv", SelectVideo<CQelvoBECmVideoSettingWMV>},
    {"mjpeg", "avi", SelectVideo<CQelvoBECmVideoSettingMJPEG>, 3000},
    {"mpeg1video", "mpeg1", SelectVideo<CQelvoBECmVideoSettingMPEG1>},
    {"mpeg2video", "mpeg2", SelectVideo<CQelvoBECmVideoSettingMPEG2>},
};

struct VideoEncoders : Conversion, testing::WithParamInterface<VideoCase> {
    // Starts from the container's example profile and swaps its encoder before setting the
    // bitrate, which would otherwise be set on the encoder that is about to be replaced.
    Profile AtBitrate(int kilobits)
    {
        Profile profile = GetParam().container;
        GetParam().select(profile);
        return profile.VideoBitrate(kilobits);
    }
};

struct AudioCase {
    const char* name;
    const char* container;
    void (*select)(Profile&);
    Sound sound;
    double bitrate = 0; ///< 0 for a lossless codec.
};

// The rates of the ADPCM rows follow from their 4 bits a sample: 22050 Hz in two channels make
// 176.4 kbit/s, and 8000 Hz in one make 32.
const AudioCase kAudioEncoders[] = {
    {"mp3", "mp3", SelectAudio<CQelvoBECmAudioSettingsLameEncoder>, {"mp3", 22050, 1}, 48},
    {"layer2", "mpa", SelectAudio<CQelvoBECmAudioSettingsMpegLayer2Encoder>, {"mp2", 48000}, 192},
    {"vorbis", "ogg", SelectAudio<CQelvoBECmAudioSettingsOGGEncoder>, {"vorbis"}, 96},
    {"aac", "mp4", SelectAudio<CQelvoBECmAudioSettingsAACEncoder>, {"aac", 32000}, 96},
    {"wma", "wma", SelectAudio<CQelvoBECmAudioSettingsWMAEncoder>, {"wmav2", 32000, 1}, 64},
    {"ima", "wav", SelectAudio<CQelvoBECmAudioSettingsIMAADPCMEncoder>, {"adpcm_ima_wav", 22050}, 177},
    {"amr", "3gp", SelectAudio<CQelvoBECmAudioSettingsAMREncoder>, {"amr_nb", 8000, 1}},
    {"g726", "wav", SelectAudio<CQelvoBECmAudioSettingsG726Encoder>, {"adpcm_g726", 8000, 1}, 32},
    {"pcm", "wav", SelectAudio<CQelvoBECmAudioSettingsPCMEncoder>, {"pcm_s16le", 11025, 1}},
    {"flac", "flac", SelectAudio<CQelvoBECmAudioSettingsFLAC>, {"flac", 96000}},
};

struct AudioEncoders : Conversion, testing::WithParamInterface<AudioCase> {};

} // namespace

TEST_P(Outputs, AreWhatTheProfileAsksFor)
{
    const OutputCase& expected = GetParam();
    const Profile profile = expected.device ? Profile::OfDevice(expected.device) : expected.name;
    const std::wstring output = Convert({CommonClip({.seconds = 3}), profile});

    // Comparing the whole listing also fails the test when a temporary file stays behind beside
    // the output.
    EXPECT_EQ(std::vector{L"1" + std::wstring(expected.extension)}, outputs.List());
    EXPECT_EQ(expected.format + std::string("\n"),
              RunCommand("mediainfo '--Inform=General;%Format%' " + Quoted(output)).output);
    const ProbeReport report = Probe(output);
    // These two are assertions because the code below reads the first entry of each list.
    ASSERT_EQ(expected.picture.codec ? 1u : 0u, report.video.size());
    ASSERT_EQ(1u, report.audio.size());
    if (expected.picture.codec) {
        ExpectPicture(expected.picture, report.video[0], 3);
        EXPECT_NEAR(3, VideoSeconds(output), 0.1);
    }
    ExpectSound(expected.sound, report.audio[0]);
    EXPECT_NEAR(3, AudioSeconds(output), 0.1);
    ExpectMarkerAt(1, output);
}

INSTANTIATE_TEST_SUITE_P(, Outputs, testing::ValuesIn(kOutputs), kByName);

TEST_P(VideoEncoders, ResembleTheSourceAtAGenerousBitrate)
{
    const std::wstring source = CommonClip();
    const std::wstring output = Convert({source, AtBitrate(4 * GetParam().bitrate)});
    EXPECT_EQ(GetParam().name, Probe(output).video.at(0).Text("codec_name"));
    EXPECT_GE(Psnr(output, source), 30);
}

TEST_P(VideoEncoders, KeepToTheirBitrateInOnePassAndCloserInTwo)
{
    constexpr double kSeconds = 10;
    const int bitrate = GetParam().bitrate;
    // Noise gives an encoder a use for its whole bitrate, where a plain picture could stay below
    // the target and tell nothing about rate control. At 1000 kbit/s one pass may land between 850
    // and 1150, two passes between 950 and 1050.
    const std::wstring source = NoisyClip(kSeconds);
    EXPECT_NEAR(bitrate, Bitrate(Convert({source, AtBitrate(bitrate)}), 'v', kSeconds), 0.15 * bitrate);

    const JobPlan twoPasses{source, AtBitrate(bitrate).TwoPasses()};
    if (GetParam().takesTwoPasses) {
        const std::wstring output = Convert(twoPasses);
        EXPECT_NEAR(bitrate, Bitrate(output, 'v', kSeconds), 0.05 * bitrate);
        EXPECT_NEAR(kSeconds, AudioSeconds(output), 0.1);
    } else {
        // An encoder without a second pass has to refuse the job, not quietly run a single pass.
        ExpectReportedFailure(twoPasses);
    }
}

INSTANTIATE_TEST_SUITE_P(, VideoEncoders, testing::ValuesIn(kVideoEncoders), kByName);

TEST_P(AudioEncoders, TakeTheirSettings)
{
    constexpr double kSeconds = 6;
    const auto& [name, container, select, sound, bitrate] = GetParam();
    Profile profile = container;
    select(profile);
    // The cast gives null where the selected encoder's settings are of another kind, so an encoder
    // is given just the settings it has. This has to follow `select`, since Audio() is to yield
    // the settings of the new encoder.
    if (auto* sampled = DomCast<CSampledAudioSettings>(&profile.Audio())) {
        sampled->vSampletrate.SetValues(sound.sampleRate, std::array{sound.sampleRate});
        sampled->eStereoMode.Choose(sound.channels == 1 ? StereoMode::Mono : StereoMode::Stereo);
    }
    if (auto* lossy = DomCast<CBitrateAudioSettings>(&profile.Audio()))
        lossy->vBitrate.SetValues(int(bitrate), std::array{int(bitrate)});

    // The picture is left out of the job, so the clip's is kept tiny to save time in making it.
    const std::wstring output = Convert({.source = NoisyClip(kSeconds, "32x32"), .profile = profile, .video = {}});
    ExpectSound(sound, Probe(output).audio.at(0));
    EXPECT_NEAR(kSeconds, AudioSeconds(output), 0.1);
    // The rows for amr, pcm and flac state no bitrate and skip this check.
    if (bitrate > 0) {
        EXPECT_NEAR(bitrate, Bitrate(output, 'a', kSeconds), 0.15 * bitrate);
    }
}

INSTANTIATE_TEST_SUITE_P(, AudioEncoders, testing::ValuesIn(kAudioEncoders), kByName);

TEST_F(Conversion, WhatAContainerCannotHoldIsReportedAndLeavesNoFile)
{
    const std::pair<const char*, void (*)(Profile&)> cases[] = {
        {"flv", SelectVideo<CQelvoBECmVideoSettingMPEG2>},
        {"mpeg2", SelectVideo<CQelvoBECmVideoSettingFLV>},
        {"mp4", SelectVideo<CQelvoBECmVideoSettingWMV>},
        {"mp4", SelectAudio<CQelvoBECmAudioSettingsG726Encoder>},
        {"mp3", SelectAudio<CQelvoBECmAudioSettingsOGGEncoder>},
        {"ogg", SelectAudio<CQelvoBECmAudioSettingsLameEncoder>},
        {"flac", SelectAudio<CQelvoBECmAudioSettingsLameEncoder>},
        {"mp4", [](Profile& profile) { profile.Format().eContainerFormat.Choose(Container::Mp4Audio); }},
        {"avi", [](Profile& profile) { profile.Resize(ResizeMode::Stretch, 0, 0); }},
    };
    const std::wstring source = CommonClip();
    for (int index = 0; const auto& [container, change] : cases) {
        // The trace shows the row's position counted from 0: a failure under 7 is the audio-only
        // MP4 container, and one under 8 the resize to 0 by 0.
        SCOPED_TRACE(index++);
        Profile profile = container;
        change(profile);
        ExpectReportedFailure({source, profile});
    }
    // Here the profile is sound, but the source lacks the stream that it needs.
    ExpectReportedFailure({Clip(L"silent.avi", "", {.sampleRate = 0}), "mp3"});
    ExpectReportedFailure({Clip(L"sound.wav", "", {.size = ""}), "avi"});
}

namespace {

/// The positions of the key frames among the pictures of the first video stream, in the order of the file.
std::vector<int> KeyFrames(const std::wstring& path)
{
    std::istringstream lines(
        RunCommand("ffprobe -v error -select_streams v:0 -show_entries packet=flags -of csv=p=0 " + Quoted(path))
            .output);
    std::vector<int> keys;
    int position = 0;
    // ffprobe prints one line of flags for each packet, with a K for a key frame. Lines without it
    // still advance the position, so K__, ___ and K__ give 0 and 2.
    for (std::string flags; std::getline(lines, flags); ++position) {
        if (flags.find('K') != flags.npos)
            keys.push_back(position);
    }
    return keys;
}

} // namespace

TEST_F(Conversion, WindowsMediaTakesItsSettingsWhereverAMuxerEncodesIt)
{
    constexpr double kSeconds = 6;
    Profile profile = "asf";
    // A reference, so that the values set below land in the profile itself and not in a copy.
    auto& video = *profile.Format().m_CmVideo.Select<CQelvoBECmVideoSettingWMV>();
    video.iBitrate.value = 500;
    video.iKFInterval.value = 30;
    auto& audio = *profile.Format().m_CmAudio.Select<CQelvoBECmAudioSettingsWMAEncoder>();
    audio.vBitrate.SetValues(64, std::array{64});

    const std::wstring output = Convert({NoisyClip(kSeconds), profile});
    const ProbeReport report = Probe(output);
    ASSERT_EQ(1u, report.video.size());
    ASSERT_EQ(1u, report.audio.size());
    EXPECT_EQ("wmv2", report.video[0].Text("codec_name"));
    EXPECT_EQ("wmav2", report.audio[0].Text("codec_name"));
    EXPECT_NEAR(500, Bitrate(output, 'v', kSeconds), 0.15 * 500);
    EXPECT_NEAR(64, Bitrate(output, 'a', kSeconds), 0.15 * 64);
    // Six seconds at 25 a second are 150 pictures, numbered 0 to 149. A key frame at each 30th
    // ends with 120, and the exact list also rules out extra ones in between.
    EXPECT_EQ((std::vector{0, 30, 60, 90, 120}), KeyFrames(output));

    // Elsewhere the muxer would be handed PCM in its place.
    for (const char* container : {"avi", "mp4"}) {
        SCOPED_TRACE(container);
        Profile other = container;
        other.Format().m_CmAudio.Select<CQelvoBECmAudioSettingsWMAEncoder>();
        EXPECT_HR(E_INVALIDARG, ExpectReportedFailure({CommonClip(), other}));
    }
}

TEST_F(Conversion, SoundAloneRunsOnePassWhenTwoAreAskedFor)
{
    const std::wstring source = CommonClip();
    for (const auto& [example, codec] :
         {std::pair{"wav", "pcm_s16le"}, std::pair{"mp3", "mp3"}, std::pair{"mp4", "aac"}}) {
        SCOPED_TRACE(example);
        const std::wstring output = Convert({.source = source, .profile = Profile(example).TwoPasses(), .video = {}});
        EXPECT_EQ(codec, Probe(output).audio.at(0).Text("codec_name"));
        EXPECT_NEAR(2, AudioSeconds(output), 0.1);
    }

    // The passes show in the progress, which a job of two would report as the first of two. Ten minutes of sound
    // take the encoder long enough for a report on any machine, and the job is stopped at the first.
    Queue({.source = Clip(L"long.wav", "-c:a pcm_u8", {.seconds = 600, .size = "", .sampleRate = 8000, .channels = 1}),
           .profile = Profile("mp4").TwoPasses(),
           .video = {}});
    // Has to be in place before Run, which delivers the events. Further reports may still arrive
    // while the job is stopping, and the loop below checks those too.
    host.sink->onEvent = [&](const Event& event) {
        if (event.name == L"OnProgress") {
            EXPECT_OK(host.converter->Stop());
        }
    };
    const std::vector<Event> progress = host.Run().Named(L"OnProgress");
    // Without this check an empty list would pass, because the loop would have nothing to compare.
    ASSERT_FALSE(progress.empty()) << "The job ended before its first progress report";
    for (const Event& report : progress) {
        // The pass, or -1 where there is one, and the number of passes.
        EXPECT_EQ((std::vector<int64_t>{-1, 1}), std::vector(report.numbers.end() - 2, report.numbers.end()));
    }
}

TEST_F(Conversion, DiscOutputsAreLaidOutAsTheirDiscsNeed)
{
    // Long enough for a Video CD's shortest track.
    const std::wstring source = CommonClip({.seconds = 3});
    for (const auto& [example, disc] :
         {std::pair{"vcd", "vcd2"}, std::pair{"mvcd", "vcd2"}, std::pair{"svcd", "svcd"}}) {
        SCOPED_TRACE(example);
        const std::wstring output = Convert({source, example});
        // A new folder for each round, since vcdimager writes its image under the same fixed
        // names.
        const TempFolder image;
        const CommandResult made = RunCommand("cd " + Quoted(image.Path()) + " && vcdimager -t " + disc +
                                              " -c disc.cue -b disc.bin " + Quoted(output));
        EXPECT_EQ(0, made.exitCode) << made.errors;
        // vcdimager drops what follows a sector that it cannot read, with a warning.
        EXPECT_THAT(made.output + made.errors, testing::HasSubstr("finished ok"));
        EXPECT_THAT(made.output + made.errors, testing::Not(testing::HasSubstr("packet")));
        EXPECT_THAT(made.output + made.errors, testing::Not(testing::HasSubstr("shorter")));
    }

    const std::wstring dvd = Convert({source, "dvd"});
    const TempFolder folder;
    // dvdauthor has to be told the video standard; PAL fits the profile's 720x576 at 25 pictures a
    // second. Its messages are searched as well as its exit code, because a stream that it merely
    // warns about would still exit with 0.
    const CommandResult authored =
        RunCommand("VIDEO_FORMAT=PAL dvdauthor -o " + Quoted(folder / L"disc") + " -t " + Quoted(dvd));
    EXPECT_EQ(0, authored.exitCode) << authored.errors;
    EXPECT_THAT(authored.errors, testing::Not(testing::HasSubstr("WARN")));
    EXPECT_THAT(authored.errors, testing::Not(testing::HasSubstr("ERR")));
}
