/*
 * Checks that pictures and sound keep their times through cut ranges, new frame rates, streams of
 * unequal length, long runs and copied packets. Most tests put a marker at a known time in a
 * generated clip, convert it, and look for the marker where the conversion should have moved it.
 * Where the content must come out unaltered, packet checksums or decoded samples are compared
 * instead.
 */
#include "support/ScopedClass.h"
#include "support/conversion/Conversion.h"

#include <array>
#include <sstream>

namespace {

// One picture at 25 a second, in seconds.
constexpr double kFrame = 0.04;

struct RangeCase {
    const char* name;
    const wchar_t* file;
    const char* encoding;
    const char* profile;
};

// All have a key frame a second, so that the range begins between two.
const RangeCase kRanges[] = {
    {"mp4", L"in.mp4", "-c:v libx264 -bf 2 -g 25 -sc_threshold 0 -c:a aac", "avi"},
    {"mkv", L"in.mkv", "-c:v libx264 -bf 2 -g 25 -sc_threshold 0 -c:a libvorbis", "wmv"},
    {"avi", L"in.avi", "-c:v mpeg4 -g 25 -q:v 3 -c:a pcm_s16le", "mp4"},
    {"mpg", L"in.mpg", "-c:v mpeg2video -bf 2 -g 25 -q:v 3 -c:a mp2", "flv"},
    {"ts", L"in.ts", "-c:v libx264 -g 25 -sc_threshold 0 -c:a aac -output_ts_offset 9000", "mpeg2"},
    {"flv", L"in.flv", "-c:v flv -g 25 -q:v 3 -c:a libmp3lame", "mp4"},
    {"wmv", L"in.wmv", "-c:v wmv2 -g 25 -q:v 3 -c:a wmav2", "mp4"},
};

struct Ranges : Conversion, testing::WithParamInterface<RangeCase> {};

struct LongRuns : Conversion, testing::WithParamInterface<const char*> {};

/// The size and checksum of each packet of a stream.
std::vector<std::string> Packets(const std::wstring& path, const std::string& stream)
{
    std::istringstream lines(Ffmpeg("-i " + Quoted(path) + " -map 0:" + stream + " -c copy -f framemd5 -"));
    std::vector<std::string> packets;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string skipped, size, checksum;
        // A framemd5 row holds stream, decoding time, time, duration, size and checksum. The first
        // four are skipped, so streams compare equal even where two containers time them
        // differently. The size keeps its trailing comma, which parts it from the 32 digits of the
        // checksum.
        if (line[0] != '#' && fields >> skipped >> skipped >> skipped >> skipped >> size >> checksum)
            packets.push_back(size + checksum.substr(0, 32));
    }
    return packets;
}

} // namespace

TEST_P(Ranges, BeginAndEndWithinAFrame)
{
    const auto& [name, file, encoding, profile] = GetParam();
    const std::wstring source = Clip(file, encoding, {.seconds = 6, .markerAt = 3});
    // Measured instead of taken as 3, since codecs and containers may shift the times a little.
    const double flash = FlashTime(source);
    const std::wstring output = Convert({.source = source, .profile = profile, .from = 2.4, .to = 4.4});

    const ProbeReport report = Probe(output);
    // In some containers the pictures do not begin at the file's own start, so the flash is timed
    // from the first picture. A flash at 3.0 in the source belongs 0.6 s after it.
    const double firstFrame = report.video.at(0).Number("start_time") - report.format.Number("start_time");
    EXPECT_NEAR(flash - 2.4, FlashTime(output) - firstFrame, kFrame + 0.001);
    // 2 / 0.04 is 50 pictures; one more or less is allowed, as neither end of the range need fall
    // on a picture's edge.
    EXPECT_NEAR(2 / kFrame, report.video[0].Number("nb_read_packets"), 1);
    EXPECT_NEAR(2, AudioSeconds(output), 0.1);
    ExpectMarkerAt(flash - 2.4, output);
}

INSTANTIATE_TEST_SUITE_P(, Ranges, testing::ValuesIn(kRanges), kByName);

TEST_F(Conversion, ANewFrameRateKeepsTheSync)
{
    const std::wstring source = CommonClip({.seconds = 5, .markerAt = 4});
    for (const double rate : {12.0, 23.976, 60.0}) {
        SCOPED_TRACE(rate);
        const std::wstring output = Convert({source, Profile("avi").FrameRate(rate)});
        const ProbeSection video = Probe(output).video.at(0);
        EXPECT_NEAR(rate, video.Number("r_frame_rate"), 0.001);
        // At 23.976 this is 119.88, so 119 or 120 pictures pass.
        EXPECT_NEAR(5 * rate, video.Number("nb_read_packets"), 1);
        ExpectMarkerAt(4, output);
    }
}

TEST_F(Conversion, AStreamThatBeginsLateOrEndsLateKeepsItsPlace)
{
    const std::string clip = Quoted(CommonClip({.seconds = 4, .markerAt = 2}));
    // The first two take away the beginning of the sound or of the pictures, the last two their
    // final second. The marker at 2 s lies within what each of them leaves.
    const char* cuts[] = {"-af atrim=0.7", "-vf trim=0.68", "-vf trim=0:3", "-af atrim=0:3"};
    for (const char* cut : cuts) {
        // With passthrough FFmpeg leaves the pictures' times as the filter made them, and fills no
        // gap with repeated pictures.
        Ffmpeg("-i " + clip + " " + cut + " -fps_mode passthrough -c:a flac " + Quoted(inputs / L"cut.mkv"));
        for (const char* profile : {"avi", "mp4"}) {
            SCOPED_TRACE(std::string(cut) + " to " + profile);
            const std::wstring output = Convert({inputs / L"cut.mkv", profile});
            ExpectMarkerAt(2, output);
            // The other stream still runs for the full 4 s, so the file must too.
            EXPECT_NEAR(4, Probe(output).format.Number("duration"), 0.1);
        }
    }
}

TEST_P(LongRuns, StayInSyncForTenMinutes)
{
    // Near the end of ten minutes small errors of rate add up: 0.01 % is already 0.06 s at the
    // marker. The odd frame rate and the step from 8000 to 22050 Hz give rounding a chance to
    // show.
    const std::wstring source =
        Clip(L"long.mkv", "-c:v mpeg4 -q:v 4 -c:a pcm_s16le", {600, "48x32", "30000/1001", 8000, 1, 598});
    Profile profile = Profile(GetParam()).VideoBitrate(100);
    // The cast's result is used directly, so each profile in the list below must have sound
    // settings of this class.
    auto& audio = *DomCast<CBitrateAudioSettings>(&profile.Audio());
    audio.vSampletrate.SetValues(22050, std::array{22050});
    audio.vBitrate.SetValues(32, std::array{32});
    audio.eStereoMode.Choose(StereoMode::Mono);
    ExpectMarkerAt(598, Convert({source, profile}));
}

INSTANTIATE_TEST_SUITE_P(, LongRuns, testing::Values("avi", "mp4", "mpeg2"));

TEST_F(Conversion, DirectStreamsCarryThePacketsUnchanged)
{
    const std::pair<std::wstring, const char*> cases[] = {
        {CommonClip(), "mp4"},
        {Clip(L"in.avi", "-c:v mpeg4 -c:a libmp3lame"), "avi"},
        {Clip(L"in.mpg", "-c:v mpeg2video -bf 2 -c:a mp2"), "ts"},
        {Clip(L"in.flv", "-c:v flv -c:a libmp3lame"), "flv"},
        {Clip(L"in.wmv", "-c:v wmv2 -c:a wmav2"), "asf"},
    };
    for (const auto& [source, profile] : cases) {
        SCOPED_TRACE(profile);
        const std::wstring queued =
            Queue({.source = source, .profile = profile, .video = {kDirect}, .audio = {kDirect}});
        // Under Wine some of the system's filters decode, as its decoding splitter and its ASF reader do, both built
        // on GStreamer: where the run reads the source through one, no packets reach the converter. Elsewhere they
        // arrive. The job's filters are chosen when it is queued, and made when it runs; on Linux the filter module
        // stands in for the ASF reader, and delivers the packets.
        const CountedClass splitter(CLSID_WineDecodingSplitter);
        const CountedClass reader(CLSID_WMAsfReader);
        const std::wstring output = Finish(queued);
        // Stands before the way out below, so a run that decodes is still held to its sync.
        ExpectMarkerAt(1, output);
        // All three conditions must hold. Raw video without such a filter goes on to fail the
        // comparisons.
        if (kOnWindows && splitter.Made() + reader.Made() > 0 &&
            Probe(output).video.at(0).Text("codec_name") == "rawvideo") {
            RecordProperty(profile, "the run read the source through a system's filter that decodes");
            continue;
        }
        // Two empty lists would also be equal, so the count is checked first.
        EXPECT_EQ(50u, Packets(output, "v").size());
        EXPECT_EQ(Packets(source, "v"), Packets(output, "v"));
        EXPECT_EQ(Packets(source, "a"), Packets(output, "a"));
    }
}

TEST_F(Conversion, ACopiedRangeBeginsAtTheKeyFrameBeforeIt)
{
    const std::wstring source = CommonClip({.seconds = 6, .markerAt = 3});
    // Copied pictures can begin only at a key frame, here the one at 2 s, which puts the marker at
    // 3 - 2 = 1. A start at exactly 2.5 would put it at 0.5.
    ExpectMarkerAt(1, Convert({.source = source, .profile = "mp4", .from = 2.5, .to = 5, .video = {kDirect}}));
}

TEST_F(Conversion, FlacGivesBackTheSameSamples)
{
    const std::wstring source = inputs / L"noise.wav";
    // An uneven number of samples leaves the last FLAC block partly filled, where padding or a
    // lost tail would change the count.
    Ffmpeg("-f lavfi -i anoisesrc=r=44100:seed=1,atrim=end_sample=100003 -ac 2 " + Quoted(source));
    const std::wstring flac = Convert({source, "flac"});
    EXPECT_EQ(100003, Probe(flac).audio.at(0).Number("duration_ts"));
    // EXPECT_TRUE keeps a failure from printing both lists of samples.
    EXPECT_TRUE(Samples(source) == Samples(Convert({flac, "wav"})));
}
