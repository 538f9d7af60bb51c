// Files that other programs made, as users have them, judged against FFmpeg's decode of the same file. They come out
// of Debian's packages, which scripts/real-files.sh unpacks into build/real-files before the tests run.
#include "platform/support/Text.h"
#include "support/conversion/Conversion.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace {

struct RealFile {
    const char* name;
    const char* package;
    /// Where the package installs it.
    const char* path;
    const char* profile;
    bool hasPictures = true;
    bool hasSound = true;
    /// FFmpeg's reader gives some files' sound wrong times, where its decoder's samples simply follow each other.
    bool soundHasTimes = true;
    /// A segment of the sound alone, in seconds; 0 for all of the file.
    double from = 0;
    double to = 0;
};

constexpr const char* kHello = "usr/share/forensics-samples/original-files/movie2/movie-hello.ogg";
constexpr const char* kExamples = "usr/share/doc/opencv-doc/examples/data/";

const RealFile kFiles[] = {
    // Theora and Vorbis, most of whose packets are empty.
    {"ogg_empty_vorbis_packets_to_wav", "forensics-samples-files", kHello, "wav", false, true, false},
    {"ogg_empty_vorbis_packets_to_mp4", "forensics-samples-files", kHello, "mp4", true, true, false},
    {"ogg_empty_vorbis_packets_segment", "forensics-samples-files", kHello, "wav", false, true, false, 3, 6},
    // VirtualDubMod's XviD with B-frames packed behind P-frames and placeholders in their chunks, and AC-3.
    {"avi_xvid_packed_b_frames_ac3", "opencv-doc", "usr/share/doc/opencv-doc/examples/data/Megamind.avi", "mp4"},
    // Cinepak, with empty chunks for the pictures that repeat.
    {"avi_cinepak", "opencv-doc", "usr/share/doc/opencv-doc/examples/data/tree.avi", "mp4", true, false},
    // A phone's H.264 and AAC at 1080p with a varying frame rate.
    {"mp4_phone", "forensics-samples-files",
     "usr/share/forensics-samples/original-files/movie1/VID_20191220_170832.mp4", "mp4"},
    {"aiff", "puredata-doc", "usr/share/puredata/doc/sound/bell.aiff", "wav", false},
    // QuickTime's Photo-JPEG, without sound.
    {"mov_photo_jpeg", "gem-doc", "usr/share/gem/examples/data/anim-1.mov", "mp4", true, false},
    // Indeo 3 in AVI, without sound.
    {"avi_indeo_3", "gem-doc", "usr/share/gem/examples/data/homer.avi", "mp4", true, false},
    // libFLAC's, in stereo at 44.1 kHz.
    {"flac", "sonic-pi-samples", "usr/share/sonic-pi/samples/ambi_drone.flac", "wav", false},
};

void PrintTo(const RealFile& file, std::ostream* stream)
{
    *stream << file.name;
}

struct RealFiles : Conversion, testing::WithParamInterface<RealFile> {};

constexpr int kThumbWidth = 32;
constexpr int kThumbHeight = 24;
constexpr int kSoundRate = 8000;
/// FFmpeg gives up on a file where most packets fail to decode, as the empty ones of Vorbis do.
const std::string kTolerant = "-max_error_rate 1 -i ";

/// Each picture that FFmpeg decodes, small and grey, with its time in seconds.
struct Pictures {
    std::vector<double> times;
    std::vector<std::string> thumbs;
};

Pictures PicturesOf(const std::wstring& path)
{
    const std::string input = kTolerant + Quoted(path) + " -an -fps_mode passthrough ";
    const std::string thumbs =
        Ffmpeg(input + FormatText("-vf scale=%d:%d -pix_fmt gray -f rawvideo -", kThumbWidth, kThumbHeight));
    Pictures pictures;
    for (size_t at = 0; at + kThumbWidth * kThumbHeight <= thumbs.size(); at += kThumbWidth * kThumbHeight)
        pictures.thumbs.push_back(thumbs.substr(at, kThumbWidth * kThumbHeight));

    // framemd5 gives the time base once, then a line for each picture: stream, decoding time, time, ...
    double timeBase = 0;
    std::istringstream lines(Ffmpeg(input + "-f framemd5 -"));
    for (std::string line; std::getline(lines, line);) {
        int numerator = 0, denominator = 0;
        long long dts = 0, pts = 0;
        if (std::sscanf(line.c_str(), "#tb 0: %d/%d", &numerator, &denominator) == 2)
            timeBase = double(numerator) / denominator;
        else if (!line.starts_with('#') && std::sscanf(line.c_str(), "%*d, %lld, %lld", &dts, &pts) == 2)
            pictures.times.push_back(double(pts) * timeBase);
    }
    return pictures;
}

double Difference(const std::string& one, const std::string& other)
{
    return std::transform_reduce(one.begin(), one.end(), other.begin(), 0.0, std::plus<>(), [](char a, char b) {
        const double step = double(uint8_t(a)) - double(uint8_t(b));
        return step * step;
    });
}

/// Expects every picture of the source in the output, each at the source's time.
void ExpectPicturesInTheirSlots(const Pictures& source, const Pictures& output)
{
    ASSERT_EQ(source.thumbs.size(), source.times.size());
    ASSERT_EQ(output.thumbs.size(), output.times.size());
    EXPECT_EQ(source.times.size(), output.times.size()) << "pictures";
    constexpr double kSlack = 0.010;
    int misplaced = 0;
    for (size_t index = 0; index < output.times.size(); ++index) {
        // The picture on show at that time, which may well look like its neighbours.
        const auto shown = std::upper_bound(source.times.begin(), source.times.end(), output.times[index] + kSlack);
        const size_t expected = std::max<ptrdiff_t>(shown - source.times.begin() - 1, 0);
        const std::string& thumb = output.thumbs[index];
        double closest = INFINITY;
        for (const std::string& candidate : source.thumbs)
            closest = std::min(closest, Difference(candidate, thumb));
        const bool isThatPicture = Difference(source.thumbs[expected], thumb) <= 1.2 * closest + 1;
        const bool isOnTime = std::abs(source.times[expected] - output.times[index]) <= kSlack;
        if ((!isThatPicture || !isOnTime) && misplaced++ < 3)
            ADD_FAILURE() << FormatText("the picture at %.3f s is not the source's at %.3f s", output.times[index],
                                        source.times[expected]);
    }
    EXPECT_EQ(0, misplaced) << "pictures out of their slots";
}

/// The first sound, in one channel.
std::vector<double> SoundOf(const std::wstring& path, bool atItsTimes)
{
    const std::string filter = atItsTimes ? "-af aresample=async=1:first_pts=0 " : "";
    const std::string bytes =
        Ffmpeg(kTolerant + Quoted(path) + " -map 0:a:0 " + filter + FormatText("-ac 1 -ar %d -f s16le -", kSoundRate));
    std::vector<double> samples(bytes.size() / 2);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = int16_t(uint16_t(uint8_t(bytes[2 * index])) | uint16_t(uint8_t(bytes[2 * index + 1])) << 8);
    return samples;
}

/// In dB of full scale, for each whole second; quieter than -50 dB counts as -50.
std::vector<double> LevelsOf(const std::vector<double>& samples)
{
    std::vector<double> levels;
    for (size_t start = 0; start + kSoundRate <= samples.size(); start += kSoundRate) {
        const double power = std::transform_reduce(samples.begin() + start, samples.begin() + start + kSoundRate, 0.0,
                                                   std::plus<>(), [](double v) { return v * v; });
        levels.push_back(std::max(-50.0, 10 * std::log10(power / kSoundRate / (32768.0 * 32768.0) + 1e-12)));
    }
    return levels;
}

/// How much later the output's sound runs, in seconds, by the best match within 0.2 s over up to four seconds.
double LagOf(const std::vector<double>& source, const std::vector<double>& output)
{
    constexpr int kLongestLag = kSoundRate / 5;
    const size_t begin = kLongestLag;
    const size_t end = std::min({source.size(), output.size(), size_t(4 * kSoundRate)}) - kLongestLag;
    int best = 0;
    double bestMatch = -INFINITY;
    for (int lag = -kLongestLag; lag <= kLongestLag; ++lag) {
        double match = 0;
        for (size_t index = begin; index < end; ++index)
            match += source[index] * output[index + lag];
        if (match > bestMatch) {
            bestMatch = match;
            best = lag;
        }
    }
    return double(best) / kSoundRate;
}

void ExpectTheSameSound(const std::vector<double>& source, const std::vector<double>& output)
{
    // One codec frame, as an encoder pads the last.
    EXPECT_NEAR(double(source.size()) / kSoundRate, double(output.size()) / kSoundRate, 0.05) << "seconds of sound";
    const std::vector<double> expected = LevelsOf(source);
    const std::vector<double> levels = LevelsOf(output);
    for (size_t second = 0; second < std::min(expected.size(), levels.size()); ++second)
        EXPECT_NEAR(expected[second], levels[second], 1.5) << "dB in second " << second;
    ASSERT_GT(std::min(source.size(), output.size()), size_t(kSoundRate));
    EXPECT_NEAR(0, LagOf(source, output), 0.010) << "seconds that the sound is late";
}

} // namespace

TEST_P(RealFiles, ComeOutAsFfmpegDecodesThem)
{
    const RealFile& file = GetParam();
    const std::wstring source =
        Widen(FormatText("%s/build/real-files/%s/%s", ZAR9_SOURCE_DIR, file.package, file.path));
    ASSERT_TRUE(FileExists(source)) << "the package " << file.package << " gave no /" << file.path
                                    << "; scripts/real-files.sh fetches it";

    const std::wstring output =
        Convert({.source = source,
                 .profile = file.profile,
                 .from = file.from,
                 .to = file.to,
                 .video = file.hasPictures ? std::vector<StreamChoice>{{}} : std::vector<StreamChoice>{},
                 .audio = file.hasSound ? std::vector<StreamChoice>{{}} : std::vector<StreamChoice>{}});
    if (file.hasPictures) {
        SCOPED_TRACE("pictures");
        const Pictures original = PicturesOf(source);
        ASSERT_GT(original.times.size(), 1u);
        ExpectPicturesInTheirSlots(original, PicturesOf(output));
    }
    if (file.hasSound) {
        SCOPED_TRACE("sound");
        std::vector<double> original = SoundOf(source, file.soundHasTimes);
        if (file.to > 0) {
            const auto end = size_t(file.to * kSoundRate);
            ASSERT_GE(original.size(), end) << "samples that FFmpeg decodes of the source, short of the segment's end";
            original = {original.begin() + ptrdiff_t(file.from * kSoundRate), original.begin() + ptrdiff_t(end)};
        }
        ExpectTheSameSound(original, SoundOf(output, true));
    }
}

INSTANTIATE_TEST_SUITE_P(, RealFiles, testing::ValuesIn(kFiles), kByName);
