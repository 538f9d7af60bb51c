// Each value that an encoder is handed shows in the stream that it makes.
#include "filters/Conversion.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <sstream>

using namespace recipe;
using testing::ElementsAre;

namespace {

// Length of the clip, which gives 100 pictures at 25 a second: enough for several key frames even
// at an interval of 20.
constexpr int kSeconds = 4;

/// Fields of mediainfo's report, such as "Audio;%BitRate_Mode%|%BitRate%".
std::string MediaInfo(const std::wstring& path, const std::string& fields)
{
    // The quotes keep the semicolon and bars of the fields within one argument. The line break is
    // erased below so that a report can be compared as a whole.
    std::string values = RunCommand("mediainfo '--Inform=" + fields + "' " + Quoted(path)).output;
    std::erase(values, '\n');
    return values;
}

/// The numbers of video packets from each key frame to the next, for a container that has a packet for each
/// picture. The group at the end, which may be cut short, is left out.
std::set<int> KeyFrameDistances(const std::wstring& path)
{
    std::istringstream flags(
        RunCommand("ffprobe -v error -select_streams v:0 -show_entries packet=flags -of csv=p=0 " + Quoted(path))
            .output);
    // A set, so equal distances collapse and a single element proves that the interval never
    // varied. Key frames at 0, 20, 40, 60 and 80 give just {20}.
    std::set<int> distances;
    int last = -1;
    int index = 0;
    for (std::string line; std::getline(flags, line); ++index) {
        if (line.starts_with('K')) {
            // The first key frame has none before it to measure from, so it only sets the starting
            // point.
            if (last >= 0)
                distances.insert(index - last);
            last = index;
        }
    }
    return distances;
}

// The overall rate of the file, with the overhead of the container included. The clip's other
// stream is left out of each conversion that is measured this way.
double Kilobits(const std::wstring& path)
{
    return Probe(path).format.Number("bit_rate") / 1000;
}

class EncoderValues : public testing::Test {
protected:
    TempFolder m_folder;
    // Uses m_folder, so it must stay below it. Each test makes its own clip.
    const std::wstring m_clip = MakeBusyClip(m_folder / L"clip.avi", kSeconds);
    const std::wstring m_path = m_folder / L"out";
};

} // namespace

TEST_F(EncoderValues, FlvKeepsItsKeyFrameInterval)
{
    for (const int interval : {50, 20}) {
        ASSERT_OK(Convert(m_clip, Flv(500, "onepass_abr", L"", interval), kLeftOut, kFlvMuxer, m_path));
        // Exactly one distance may occur, so an extra key frame anywhere before the last one fails
        // the test as well as a missing one.
        EXPECT_THAT(KeyFrameDistances(m_path), ElementsAre(interval));
    }
}

TEST_F(EncoderValues, MpegVideoKeepsItsGroupsOfPictures)
{
    using enum MpegVideoRateMode;
    // N is the length of a group and M the distance between its I- and P-pictures. The last two
    // arguments of Mpeg set them: 12 and 2 give "M=2, N=12". With a distance of 1 there are no
    // B-pictures and the report has N alone.
    const struct {
        Recipe encoder;
        MpegMuxerMode muxer;
        const char* groups; ///< As mediainfo reads them from the stream.
    } cases[] = {
        {Mpeg(2), MpegMuxerMode::Mpeg2, "M=3, N=15"},
        {Mpeg(1, 1150, Constant, 12, 2), MpegMuxerMode::Mpeg1, "M=2, N=12"},
        {Mpeg(2, 2000, Variable, 6, 1), MpegMuxerMode::Mpeg2, "N=6"},
    };
    for (const auto& row : cases) {
        ASSERT_OK(Convert(m_clip, row.encoder, kLeftOut, MpegMuxer(row.muxer), m_path));
        EXPECT_EQ(MediaInfo(m_path, "Video;%Format_Settings_GOP%"), row.groups);
    }
}

TEST_F(EncoderValues, VideoKeepsItsRateControl)
{
    using enum MpegVideoRateMode;
    // The average mode is reported as VBR like the variable one. For FLV both fields come back
    // blank, which leaves only the bar, so there the bitrate alone tells the rows apart.
    const struct {
        const char* name;
        Recipe encoder, muxer;
        double kilobits;
        const char* report; ///< Rate mode and profile, as mediainfo gives them.
        double leastStray;  ///< From the bitrate, as a fraction of it.
        double mostStray;
    } cases[] = {
        {"MPEG-2 constant", Mpeg(2, 2000, Constant), MpegMuxer(MpegMuxerMode::Mpeg2), 2000, "CBR|Main@Main", 0, 0.1},
        {"MPEG-2 variable", Mpeg(2, 2000, Variable), MpegMuxer(MpegMuxerMode::Mpeg2), 2000, "VBR|Main@Main", 0, 0.15},
        {"MPEG-2 average", Mpeg(2, 2000, Average), MpegMuxer(MpegMuxerMode::Mpeg2), 2000, "VBR|Main@Main", 0, 0.15},
        {"MPEG-1 constant", Mpeg(1, 1150, Constant), MpegMuxer(MpegMuxerMode::Mpeg1), 1150, "CBR|", 0, 0.1},
        {"FLV, close to its bitrate", Flv(500), kFlvMuxer, 500, "|", 0, 0.1},
        {"FLV, free to stray from it", Flv(500, "onepass_abr", L"", 50, 20), kFlvMuxer, 500, "|", 0.3, 10},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_OK(Convert(m_clip, row.encoder, kLeftOut, row.muxer, m_path));
        EXPECT_EQ(MediaInfo(m_path, "Video;%BitRate_Mode%|%Format_Profile%"), row.report);
        // The distance from the target in either direction: 2100 against 2000 strays by 0.05. The
        // last FLV row must stray by at least 0.3, below 350 or above 650, to prove that its
        // looser setting takes effect.
        const double stray = std::abs(Kilobits(m_path) / row.kilobits - 1);
        EXPECT_THAT(stray, testing::AllOf(testing::Ge(row.leastStray), testing::Le(row.mostStray)));
    }
}

TEST_F(EncoderValues, MpegAudioKeepsItsChannelAndRateModes)
{
    using enum MpegAudioChannelMode;
    using enum MpegAudioRateMode;
    // Plain stereo and mono have no stereo mode to report, so their middle field is blank. Average
    // is again reported as VBR. The ranges are narrow for constant rates and wide for variable
    // ones, where the sound itself decides the size, but those of the high and low rows do not
    // overlap.
    const struct {
        const char* name;
        Recipe encoder;
        const char* report; ///< Channels, stereo mode and rate mode, as mediainfo gives them.
        double leastKilobits;
        double mostKilobits;
    } cases[] = {
        {"MP3 joint stereo", MpegAudio(3, 128, Constant, JointStereo), "2|Joint stereo|CBR", 125, 131},
        {"MP3 stereo", MpegAudio(3, 128, Constant, Stereo), "2||CBR", 125, 131},
        {"MP3 mono", MpegAudio(3, 64, Constant, Mono), "1||CBR", 62, 66},
        {"MP3 average", MpegAudio(3, 96, Average, JointStereo), "2|Joint stereo|VBR", 80, 110},
        {"MP3 variable, high", MpegAudio(3, 245, Variable, JointStereo), "2|Joint stereo|VBR", 200, 300},
        {"MP3 variable, low", MpegAudio(3, 65, Variable, JointStereo), "2|Joint stereo|VBR", 50, 100},
        {"layer II mono", MpegAudio(2, 96, Constant, Mono), "1||CBR", 94, 98},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_OK(Convert(m_clip, kLeftOut, row.encoder, AudioWriter(kAudioFileMpeg), m_path));
        EXPECT_EQ(MediaInfo(m_path, "Audio;%Channels%|%Format_Settings_Mode%|%BitRate_Mode%"), row.report);
        EXPECT_THAT(Kilobits(m_path), testing::AllOf(testing::Ge(row.leastKilobits), testing::Le(row.mostKilobits)));
    }
}

TEST_F(EncoderValues, AacTakesAQualityForABitratePerChannel)
{
    // The rates are for one channel and the clip has two: quality 10 expects 54.4 and quality 50
    // expects 144, each within 15 percent.
    const std::pair<LONG, double> cases[] = {{10, 2 * 27.2}, {50, 2 * 72}};
    for (const auto& [quality, kilobits] : cases) {
        ASSERT_OK(Convert(m_clip, kLeftOut, AacQuality(quality), Mp4(), m_path));
        // Takes the rate of the audio stream itself and not that of the whole file, so the MP4
        // structure adds nothing to it.
        EXPECT_NEAR(Probe(m_path).audio.at(0).Number("bit_rate") / 1000, kilobits, kilobits * 0.15) << quality;
    }
}

TEST_F(EncoderValues, VorbisKeepsItsBoundsAndQuality)
{
    // A value of -1 leaves a rate unset. The constant row sets only the middle one, yet the header
    // must then show 128000 as the minimum. In the last two rows all three are unset and the
    // quality decides.
    const struct {
        const char* name;
        Recipe encoder;
        const char* report; ///< Rate mode and bounds, as mediainfo reads them from the headers.
        double leastKilobits;
        double mostKilobits;
    } cases[] = {
        {"average", Vorbis(64'000, 128'000, 192'000), "VBR|64000|192000", 100, 160},
        {"constant", Vorbis(-1, 128'000, -1), "CBR|128000|", 110, 140},
        {"best quality", Vorbis(-1, -1, -1, kBestVorbisQuality), "VBR||", 300, 700},
        {"least quality", Vorbis(-1, -1, -1, 0), "VBR||", 30, 110},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_OK(Convert(m_clip, kLeftOut, row.encoder, AudioWriter(kAudioFileOgg), m_path));
        EXPECT_EQ(MediaInfo(m_path, "Audio;%BitRate_Mode%|%BitRate_Minimum%|%BitRate_Maximum%"), row.report);
        // The ranges of the best and least quality, 300 to 700 and 30 to 110, lie far apart, so a
        // quality that was ignored would fail at least one of them.
        EXPECT_THAT(Kilobits(m_path), testing::AllOf(testing::Ge(row.leastKilobits), testing::Le(row.mostKilobits)));
    }
}
