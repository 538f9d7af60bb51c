// Whole files whose timing is unusual keep it: where each stream begins, how long each picture lasts and where the
// content ends, as FFmpeg's own demuxer places the packets.
#include "platform/support/Text.h"
#include "support/conversion/Conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

/// What the writer states as the file's length, where that is not what its packets say.
enum class Stated { AsWritten, TooShort, TooLong, Zero };

struct TimingCase {
    const char* name;
    const wchar_t* file;
    /// ffmpeg's output options. The clip has its marker at `clip.markerAt` in both streams.
    std::string encoding;
    ClipSource clip;
    Stated stated = Stated::AsWritten;
    const char* profile = "avi";
};

// Small pictures at low rates, so that each row converts quickly. MPEG streams begin late by a few seconds only, as
// FFmpeg describes a stream only from what it finds in the first seconds.
ClipSource Small(double seconds, double markerAt, const char* frameRate = "5")
{
    return {.seconds = seconds,
            .size = "64x48",
            .frameRate = frameRate,
            .sampleRate = 22050,
            .channels = 1,
            .markerAt = markerAt};
}

/// Stereo sound, and pictures at 320x240 and 25 a second.
ClipSource Camera(double seconds, double markerAt)
{
    return {.seconds = seconds, .markerAt = markerAt};
}

const std::string kLateSound15 = " -af atrim=start=15 -fps_mode passthrough";
const std::string kGap = " -af \"aselect='not(between(t,8,12.5))'\"";
// Pictures at irregular times: five a second, then one every 1.3 s, then ten a second.
const std::string kVariable = " -vf \"select='lt(t,4)+gte(t,12)+not(mod(n,7))'\" -fps_mode passthrough";

const TimingCase kCases[] = {
    // A stream that begins late.
    {"mkv_sound_15", L"late.mkv", "-c:v libx264 -c:a libvorbis" + kLateSound15, Small(30, 20)},
    {"mp4_sound_15", L"late.mp4", "-c:v libx264 -c:a aac" + kLateSound15, Small(30, 20)},
    {"flv_sound_60", L"late.flv", "-c:v flv -c:a libmp3lame -af atrim=start=60", Small(66, 62)},
    {"ts_sound_5", L"late.ts", "-c:v mpeg2video -c:a mp2 -af atrim=start=5", Small(12, 8)},
    {"ogg_sound_15", L"late.ogg", "-c:v libtheora -c:a libvorbis" + kLateSound15, Small(20, 17)},
    {"mkv_pictures_60", L"late.mkv", "-c:v libx264 -c:a libvorbis -vf trim=start=60 -fps_mode passthrough",
     Small(66, 62)},
    {"mp4_pictures_5", L"late.mp4", "-c:v libx264 -c:a aac -vf trim=start=5 -fps_mode passthrough", Small(10, 7)},
    {"mpg_pictures_5", L"late.mpg", "-c:v mpeg2video -c:a mp2 -vf trim=start=5 -fps_mode passthrough", Small(10, 7)},
    // A stated duration that is not the content's.
    {"flv_stated_short", L"stated.flv", "-c:v flv -c:a libmp3lame", Small(30, 25), Stated::TooShort},
    {"flv_stated_long", L"stated.flv", "-c:v flv -c:a libmp3lame", Small(10, 8), Stated::TooLong},
    {"flv_stated_zero", L"stated.flv", "-c:v flv -c:a libmp3lame", Small(10, 8), Stated::Zero},
    {"mkv_stated_short", L"stated.mkv", "-c:v libx264 -c:a libvorbis", Small(30, 25), Stated::TooShort},
    {"mkv_stated_long", L"stated.mkv", "-c:v libx264 -c:a libvorbis", Small(10, 8), Stated::TooLong},
    {"mkv_stated_zero", L"stated.mkv", "-c:v libx264 -c:a libvorbis", Small(10, 8), Stated::Zero},
    // Pictures that last for seconds.
    {"mp4_every_20s", L"still.mp4", "-c:v libx264 -c:a aac", Small(60, 40, "1/20"), Stated::AsWritten, "mp4"},
    {"mkv_every_2s", L"still.mkv", "-c:v libx264 -c:a libvorbis", Small(20, 14, "1/2")},
    {"flv_every_5s", L"still.flv", "-c:v flv -c:a libmp3lame", Small(30, 20, "1/5")},
    {"avi_every_20s", L"still.avi", "-c:v mpeg4 -c:a mp2", Small(60, 40, "1/20")},
    {"mkv_one_60s", L"still.mkv", "-c:v libx264 -c:a libvorbis", Small(120, 60, "1/60")},
    // A gap in the sound.
    {"mkv_gap", L"gap.mkv", "-c:v libx264 -c:a libvorbis" + kGap, Small(20, 15)},
    {"flv_gap", L"gap.flv", "-c:v flv -c:a libmp3lame" + kGap, Small(20, 15)},
    {"ts_gap", L"gap.ts", "-c:v mpeg2video -c:a mp2" + kGap, Small(20, 15)},
    // Variable frame rate.
    {"mkv_variable", L"variable.mkv", "-c:v libx264 -c:a libvorbis" + kVariable, Small(16, 13)},
    {"mp4_variable", L"variable.mp4", "-c:v libx264 -c:a aac" + kVariable, Small(16, 13)},
    // The 90 kHz clock wraps after 2^33 ticks, here 3.7 s into the file.
    {"ts_wrap", L"wrap.ts", "-c:v mpeg2video -c:a mp2 -output_ts_offset 95440", Small(8, 6)},
    {"mpg_wrap", L"wrap.mpg", "-c:v mpeg2video -c:a mp2 -output_ts_offset 95440", Small(8, 6)},

    // Files at the sizes that cameras, phones and live writers make. The first two state a third of their length, and
    // are many times larger than the part of the end that is looked at first for where their packets end; in the
    // others a stream begins only after minutes of the others' packets, which the look at a late start reads through.
    {"flv_live_3min", L"live.flv", "-c:v flv -b:v 300k -c:a libmp3lame", Camera(180, 170), Stated::TooShort},
    {"mkv_live_3min", L"live.mkv", "-c:v libx264 -preset ultrafast -b:v 300k -c:a libvorbis", Camera(180, 170),
     Stated::TooShort},
    {"flv_sound_300", L"late.flv", "-c:v flv -c:a aac -af atrim=start=300", Small(320, 310, "30")},
    // The sound begins after 21,000 pictures, and outlasts them.
    {"mp4_sound_700", L"late.mp4", "-c:v libx264 -preset ultrafast -c:a aac -af atrim=start=700 -vf trim=end=705",
     Small(720, 702, "30")},
};

struct WholeTiming : Conversion, testing::WithParamInterface<TimingCase> {};

/// Where a stream's packets begin and end, in seconds from the start of the file as a player sees it.
struct Span {
    double begin = 1e9;
    double end = -1e9;
    std::vector<double> times; ///< Sorted.
};

Span SpanOf(const std::wstring& path, const char* stream)
{
    std::istringstream lines(RunCommand(FormatText("ffprobe -v error -select_streams %s:0 -show_entries "
                                                   "packet=pts_time,duration_time -of csv=p=0 ",
                                                   stream) +
                                        Quoted(path))
                                 .output);
    const double origin = Probe(path).format.Number("start_time");
    Span span;
    for (std::string line; std::getline(lines, line);) {
        double time = 0;
        double duration = 0;
        if (std::sscanf(line.c_str(), "%lf,%lf", &time, &duration) >= 1) {
            span.begin = std::min(span.begin, time - origin);
            span.end = std::max(span.end, time - origin + duration);
            span.times.push_back(time - origin);
        }
    }
    std::ranges::sort(span.times);
    return span;
}

/// Writes `seconds` over the first duration that the file states: a big-endian double after FLV's "duration", or
/// Matroska's 8-byte Duration element in milliseconds.
void StateDuration(const std::wstring& path, double seconds)
{
    std::string bytes = ReadWholeFile(path);
    const bool isFlv = bytes.starts_with("FLV");
    const std::string label = isFlv ? std::string("duration\0", 9) : std::string("\x44\x89\x88", 3);
    const size_t at = bytes.find(label);
    ASSERT_NE(bytes.npos, at);
    uint64_t value = std::bit_cast<uint64_t>(isFlv ? seconds : seconds * 1000);
    for (int byte = 7; byte >= 0; --byte, value >>= 8)
        bytes[at + label.size() + byte] = char(value & 0xFF);
    WriteWholeFile(path, bytes);
}

double StatedSeconds(Stated stated, double seconds)
{
    switch (stated) {
    case Stated::TooShort: return seconds / 3;
    case Stated::TooLong: return seconds * 3;
    default: return 0;
    }
}

} // namespace

TEST_P(WholeTiming, KeepsWhereEachStreamBeginsAndEnds)
{
    const TimingCase& row = GetParam();
    const std::wstring source = Clip(row.file, row.encoding, row.clip);
    if (row.stated != Stated::AsWritten)
        StateDuration(source, StatedSeconds(row.stated, row.clip.seconds));
    const Span video = SpanOf(source, "v");
    const Span audio = SpanOf(source, "a");

    const std::wstring output = Convert({source, row.profile});
    // An encoder may fill the last frame of its own rate. A still keeps its time, which a frame of seconds would hide.
    const bool isStill = Probe(source).video.at(0).Number("r_frame_rate") < 1;
    constexpr double kStillSlack = 0.05;
    const double frame =
        isStill ? kStillSlack : std::max(1 / Probe(output).video.at(0).Number("r_frame_rate"), 0.05) + 0.05;
    EXPECT_NEAR(FlashTime(source), FlashTime(output), frame);
    EXPECT_NEAR(BeepTime(source), BeepTime(output), 0.05);
    const Span outputVideo = SpanOf(output, "v");
    const Span outputAudio = SpanOf(output, "a");
    if (isStill) {
        ASSERT_EQ(video.times.size(), outputVideo.times.size());
        for (size_t index = 0; index < video.times.size(); ++index)
            EXPECT_NEAR(video.times[index], outputVideo.times[index], kStillSlack) << index;
    }
    EXPECT_NEAR(video.end, outputVideo.end, frame);
    EXPECT_NEAR(audio.end, outputAudio.end, 0.1);
    // What lies before a stream's first packet may be filled, but nothing of it is lost.
    EXPECT_LE(outputVideo.begin, video.begin + 0.1);
    EXPECT_LE(outputAudio.begin, audio.begin + 0.1);
}

INSTANTIATE_TEST_SUITE_P(, WholeTiming, testing::ValuesIn(kCases), kByName);

TEST_F(Conversion, AnAviWhoseRateIsDamagedGivesItsPicturesAtAPlausibleRateOrAnError)
{
    for (const int sampleRate : {22050, 0}) {
        SCOPED_TRACE(sampleRate);
        const std::wstring source =
            Clip(L"damaged.avi", "-c:v mpeg4 -c:a mp2",
                 {.seconds = 2.68, .size = "64x48", .sampleRate = sampleRate, .channels = 1, .markerAt = 1});
        // One bit flipped in the scale of the stream's header makes 25 frames a second into 25/131073.
        std::string bytes = ReadWholeFile(source);
        const size_t header = bytes.find("strh");
        ASSERT_EQ("vids", bytes.substr(header + 8, 4));
        ASSERT_EQ('\1', bytes[header + 28]);
        bytes[header + 30] = '\2';
        WriteWholeFile(source, bytes);

        std::wstring output;
        if (FAILED(host.converter->AddJobXML(In(Describe({source, "mp4"}, &output))))) {
            EXPECT_EQ(0, sampleRate) << "the sound among the pictures tells their rate";
            continue;
        }
        const RunLog run = host.Run();
        if (!run.Errors().empty() && sampleRate == 0)
            continue;
        ASSERT_TRUE(run.Succeeded());
        EXPECT_NEAR(2.68, VideoSeconds(output), 0.2);
        ExpectMarkerAt(1, output);
    }
}

namespace {

// Ogg files put end to end, as `cat` chains them: each plays in turn with its own setup. FFmpeg states only the last
// file's length, so a chain is told by its last page, and its length by reading it whole.

/// A file of the chain that FFmpeg writes: a quiet tone all through and a beep a second before its end.
struct Link {
    double seconds;
    int rate;
    /// aevalsrc's channel layout; the tone is in the front left and right only, which every mix keeps alike.
    const char* layout;
    int channels;
    const char* encoding;
};

struct ChainCase {
    const char* name;
    /// oggenc's files of 30 s at these rates, or else FFmpeg's files, or else the files of a Debian package's, at the
    /// paths that it installs.
    std::vector<int> rates;
    std::vector<Link> links;
    std::vector<const char*> packaged;
    /// A segment, in seconds; 0 for all of the chain.
    double from = 0;
    double to = 0;
};

void PrintTo(const ChainCase& chain, std::ostream* stream)
{
    *stream << chain.name;
}

constexpr const char* kSoundTheme = "sound-theme-freedesktop";
constexpr const char* kBusy = "usr/share/sounds/freedesktop/stereo/phone-outgoing-busy.oga";
constexpr const char* kAlarm = "usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga";
constexpr const char* kOpus = "-c:a libopus";
constexpr const char* kOpusSurround = "-c:a libopus -mapping_family 1";
constexpr const char* kFlac = "-c:a flac";
constexpr const char* kSameVorbis = "-c:a libvorbis -fflags +bitexact";
constexpr const char* kSameOpus = "-c:a libopus -fflags +bitexact";

const ChainCase kChains[] = {
    {"ogg_chain_44100_48000", {44100, 48000}},
    {"ogg_chain_48000_44100", {48000, 44100}},
    {"ogg_chain_segment_in_second", {44100, 48000}, {}, {}, 40, 50},
    // At 8 kHz in one channel, and at 48 kHz in two.
    {"ogg_chain_debian_8000_48000", {}, {}, {kBusy, kAlarm}},
    {"ogg_chain_debian_48000_8000", {}, {}, {kAlarm, kBusy}},
    // Each longer than the second of slack past the last file's stated length.
    {"opus_chain_5s_2s", {}, {{5, 48000, "stereo", 2, kOpus}, {2, 48000, "stereo", 2, kOpus}}},
    {"opus_chain_3s_3s", {}, {{3, 48000, "stereo", 2, kOpus}, {3, 48000, "stereo", 2, kOpus}}},
    {"opus_chain_stereo_51", {}, {{3, 48000, "stereo", 2, kOpus}, {3, 48000, "5.1", 6, kOpusSurround}}},
    {"opus_chain_51_stereo_segment",
     {},
     {{3, 48000, "5.1", 6, kOpusSurround}, {3, 48000, "stereo", 2, kOpus}},
     {},
     2,
     5},
    {"flac_chain_44100_48000", {}, {{3, 44100, "stereo", 2, kFlac}, {3, 48000, "mono", 1, kFlac}}},
    // Files whose streams have the same serial numbers, as a file put after a copy of itself does, which FFmpeg's
    // writer gives where it writes exactly.
    {"vorbis_chain_same_serials", {}, {{4, 44100, "stereo", 2, kSameVorbis}, {3, 44100, "stereo", 2, kSameVorbis}}},
    {"opus_chain_same_serials", {}, {{4, 48000, "stereo", 2, kSameOpus}, {3, 48000, "stereo", 2, kSameOpus}}},
};

struct WholeChain : Conversion, testing::WithParamInterface<ChainCase> {
    /// A quiet tone all through and a beep at 10 s, which oggenc encodes.
    std::wstring Encoded(int rate, int index)
    {
        const std::wstring wave = inputs / Widen(FormatText("part%d.wav", index));
        const std::wstring encoded = inputs / Widen(FormatText("part%d.ogg", index));
        Ffmpeg(FormatText("-f lavfi -i \"aevalsrc='0.05*sin(2*PI*440*t)+0.5*sin(2*PI*1000*t)*between(t,10,10.2)':"
                          "s=%d:c=stereo:d=30\" ",
                          rate) +
               Quoted(wave));
        const CommandResult made = RunCommand("oggenc -Q -o " + Quoted(encoded) + " " + Quoted(wave));
        EXPECT_EQ(0, made.exitCode) << made.errors;
        return encoded;
    }

    std::wstring Encoded(const Link& link, int index)
    {
        const std::wstring encoded = inputs / Widen(FormatText("part%d.ogg", index));
        const std::string tone = FormatText("0.05*sin(2*PI*440*t)+0.5*sin(2*PI*1000*t)*between(t,%g,%g)",
                                            link.seconds - 1, link.seconds - 0.8);
        std::string channels = tone;
        for (int channel = 1; channel < link.channels; ++channel)
            channels += channel < 2 ? "|" + tone : "|0";
        Ffmpeg(FormatText("-f lavfi -i \"aevalsrc='%s':s=%d:c=%s:d=%g\" %s -f ogg ", channels.c_str(), link.rate,
                          link.layout, link.seconds, link.encoding) +
               Quoted(encoded));
        return encoded;
    }

    std::vector<std::wstring> Parts()
    {
        const ChainCase& chain = GetParam();
        std::vector<std::wstring> parts;
        for (const int rate : chain.rates)
            parts.push_back(Encoded(rate, int(parts.size())));
        for (const Link& link : chain.links)
            parts.push_back(Encoded(link, int(parts.size())));
        for (const char* path : chain.packaged)
            parts.push_back(Widen(FormatText("%s/build/real-files/%s/%s", ZAR9_SOURCE_DIR, kSoundTheme, path)));
        return parts;
    }
};

constexpr int kEnvelopeRate = 8000;
/// 20 ms.
constexpr size_t kWindow = kEnvelopeRate / 50;

/// In dB of full scale, for each window of 16-bit samples; quieter than -45 dB, in which a resampler's rounding shows,
/// counts as -45.
std::vector<double> EnvelopeOf(const std::string& samples)
{
    std::vector<double> levels;
    for (size_t start = 0; start + 2 * kWindow <= samples.size(); start += 2 * kWindow) {
        double power = 0;
        for (size_t at = start; at < start + 2 * kWindow; at += 2) {
            const double value = int16_t(uint16_t(uint8_t(samples[at])) | uint16_t(uint8_t(samples[at + 1])) << 8);
            power += value * value / (32768.0 * 32768.0);
        }
        levels.push_back(std::max(-45.0, 10 * std::log10(power / kWindow + 1e-9)));
    }
    return levels;
}

} // namespace

TEST_P(WholeChain, PlaysEachFileInTurnAsItPlaysAlone)
{
    const ChainCase& chain = GetParam();
    const std::vector<std::wstring> parts = Parts();
    std::string joined;
    std::string inputsOfFfmpeg;
    std::string concatenation;
    const int count = int(parts.size());
    for (int index = 0; index < count; ++index) {
        ASSERT_TRUE(FileExists(parts[index])) << "scripts/real-files.sh fetches " << kSoundTheme;
        joined += ReadWholeFile(parts[index]);
        inputsOfFfmpeg += "-i " + Quoted(parts[index]) + " ";
        concatenation +=
            FormatText("[%d:a]aresample=%d,aformat=s16:channel_layouts=mono[a%d];", index, kEnvelopeRate, index);
    }
    for (int index = 0; index < count; ++index)
        concatenation += FormatText("[a%d]", index);
    const std::wstring source = inputs / L"chain.ogg";
    WriteWholeFile(source, joined);

    // FFmpeg decodes each file alone as its writer meant it.
    const std::string cut = chain.to > 0 ? FormatText(",atrim=%g:%g", chain.from, chain.to) : "";
    const std::string expected =
        Ffmpeg(inputsOfFfmpeg + FormatText("-filter_complex \"%sconcat=n=%d:v=0:a=1%s\" -f s16le -",
                                           concatenation.c_str(), count, cut.c_str()));
    const std::wstring output = Convert({.source = source, .profile = "wav", .from = chain.from, .to = chain.to});
    const std::string played = Ffmpeg("-i " + Quoted(output) + FormatText(" -ac 1 -ar %d -f s16le -", kEnvelopeRate));

    // Each file's end padding is cut and its encoder's delay skipped, to within the rounding of two resamplers.
    constexpr double kFewSamples = 0.0005;
    EXPECT_NEAR(double(expected.size()) / 2 / kEnvelopeRate, double(played.size()) / 2 / kEnvelopeRate, kFewSamples);
    const std::vector<double> wanted = EnvelopeOf(expected);
    const std::vector<double> levels = EnvelopeOf(played);
    // Up to the last whole window of either.
    EXPECT_LE(std::max(wanted.size(), levels.size()) - std::min(wanted.size(), levels.size()), 1u);
    int unlike = 0;
    for (size_t window = 0; window < std::min(wanted.size(), levels.size()); ++window) {
        if (std::abs(wanted[window] - levels[window]) > 3 && unlike++ < 3)
            ADD_FAILURE() << FormatText("%.2f s: %.1f dB where the files alone give %.1f dB",
                                        double(window) * kWindow / kEnvelopeRate, levels[window], wanted[window]);
    }
    EXPECT_EQ(0, unlike) << "windows of 20 ms unlike the files alone";
}

INSTANTIATE_TEST_SUITE_P(, WholeChain, testing::ValuesIn(kChains), kByName);
