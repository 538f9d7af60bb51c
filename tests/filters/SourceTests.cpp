#include "filters/Played.h"
#include "support/FakeFilter.h"

#include <zar9/filters/Classes.h>
#include <zar9/filters/Sources.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <latch>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

using testing::DoubleNear;
using testing::ElementsAre;

constexpr double kFrame = 0.04;
/// Some containers do not record an encoder's delay, which then counts as sound.
constexpr double kSync = 0.05;
const ClipSource kLongClip = {.seconds = 8, .size = "176x144", .markerAt = 5.4};

bool SameBytes(const PlainSample& first, const PlainSample& second)
{
    return first.bytes == second.bytes;
}

/// Whether the pictures come in the same order among the others, one after the other.
bool IsRunOf(const PlainSamples& run, const PlainSamples& all)
{
    return !run.empty() && !std::ranges::search(all, run, SameBytes).empty();
}

ClipSource Sound(int sampleRate = 44100, int channels = 2)
{
    return {.seconds = 8, .size = "", .sampleRate = sampleRate, .channels = channels, .markerAt = 5.4};
}

const ClipSource kSilentClip = {.seconds = 8, .size = "176x144", .sampleRate = 0, .markerAt = 5.4};

/// A file in a graph, its first video and audio stream decoded.
struct Player {
    explicit Player(const std::wstring& path, REFCLSID clsid = CLSID_ZAR9GeneralSplitter)
        : source(graph.Add(clsid).TryAs<IFileSourceFilter>() ? graph.AddSource(clsid, path)
                                                             : graph.AddSplitter(path, clsid)),
          video(RenderDecoded(graph, OutputOf(source, MEDIATYPE_Video))),
          audio(RenderDecoded(graph, OutputOf(source, MEDIATYPE_Audio)))
    {}

    double Duration() const { return DurationOf(PinsOf(*source, PINDIR_OUTPUT).at(0)); }

    void Play(double start, double stop)
    {
        EXPECT_OK(graph.SetRange(start, stop));
        EXPECT_OK(graph.Run());
    }

    /// Up to a stop that has been rounded down, as the engine's is.
    void PlayAll() { Play(0, Duration() - 1e-7); }

    void ExpectMarkers(const std::vector<double>& times, double tolerance = kSync) const
    {
        if (video) {
            EXPECT_THAT(FlashTimes(*video), testing::Pointwise(DoubleNear(tolerance), times));
        }
        if (audio) {
            EXPECT_THAT(BeepTimes(*audio), testing::Pointwise(DoubleNear(tolerance), times));
        }
    }

    TestGraph graph;
    Filter source;
    ComPtr<PlainRenderer> video;
    ComPtr<PlainRenderer> audio;
};

struct FormatCase {
    const char* name;
    CLSID clsid;
    const char* encoding;
    /// The subtypes under which a decoder is looked for; GUID_NULL where any will do.
    GUID videoSubtype;
    GUID audioSubtype;
    ClipSource source = kLongClip;
};

void PrintTo(const FormatCase& format, std::ostream* out)
{
    *out << format.encoding;
}

constexpr GUID kH264 = SubtypeFromFourCC("H264");
constexpr GUID kMp2 = SubtypeFromCode(0x50);
constexpr GUID kMp3 = SubtypeFromCode(0x55);
constexpr GUID kAc3 = SubtypeFromCode(0x2000);
constexpr GUID kAac = SubtypeFromCode(0xA106);
constexpr GUID kAdts = SubtypeFromCode(0x1600);
constexpr GUID kVorbis = SubtypeFromCode(0x674F);

// clang-format off
const FormatCase kFormats[] = {
    {"AviWithBFrames", CLSID_AviSplitter, "-f avi -c:v mpeg4 -bf 2 -vtag XVID -c:a mp3", SubtypeFromFourCC("MP4V"), kMp3},
    {"AviWithH264", CLSID_AviSplitter, "-f avi -c:v h264 -c:a pcm_s16le", kH264, MEDIASUBTYPE_PCM},
    {"AviWithBitmaps", CLSID_AviSplitter, "-f avi -c:v rawvideo -pix_fmt bgr24 -c:a adpcm_ima_wav", GUID_NULL, GUID_NULL},
    {"Wave", CLSID_WAVEParser, "-f wav", GUID_NULL, MEDIASUBTYPE_PCM, Sound()},
    {"SurroundWave", CLSID_WAVEParser, "-f wav", GUID_NULL, GUID_NULL, Sound(48000, 6)},
    {"FloatWave", CLSID_WAVEParser, "-f wav -c:a pcm_f32le", GUID_NULL, GUID_NULL, Sound()},
    {"Aiff", CLSID_WAVEParser, "-f aiff -c:a pcm_s24be", GUID_NULL, GUID_NULL, Sound()},
    {"Mpeg1", CLSID_MPEG1Splitter, "-f mpeg -c:v mpeg1video -bf 2", MEDIASUBTYPE_MPEG1Payload, kMp2},
    {"ProgramStream", CLSID_Mpeg2ProgramSplitter, "-f vob -c:v mpeg2video -bf 2 -c:a ac3", MEDIASUBTYPE_MPEG2_VIDEO, kAc3},
    {"LateTransportStream", CLSID_ZAR9MpegSplitter, "-f mpegts -c:v h264 -c:a aac -output_ts_offset 5000", kH264, kAdts},
    {"WrappingTransportStream", CLSID_ZAR9MpegSplitter, "-f mpegts -c:v mpeg2video -output_ts_offset 95439", GUID_NULL, kMp2},
    {"LargeTransportStream", CLSID_ZAR9MpegSplitter, "-f mpegts -c:v mpeg2video -bf 2 -muxrate 6M", GUID_NULL, kMp2},
    {"Mpeg2Video", CLSID_ZAR9MpegSplitter, "-f mpeg2video -bf 2", MEDIASUBTYPE_MPEG2_VIDEO, GUID_NULL, kSilentClip},
    {"Mpeg1Video", CLSID_ZAR9MpegSplitter, "-f mpeg1video", MEDIASUBTYPE_MPEG1Payload, GUID_NULL, kSilentClip},
    {"RawH264", CLSID_ZAR9GeneralSplitter, "-f h264", kH264, GUID_NULL, kSilentClip},
    {"Mp3", CLSID_ZAR9MpegSplitter, "-f mp3", GUID_NULL, kMp3, Sound()},
    {"Mp3WithoutHeaderFrame", CLSID_ZAR9MpegSplitter, "-f mp3 -q:a 2 -write_xing 0", GUID_NULL, kMp3, Sound()},
    {"Adts", CLSID_ZAR9GeneralSplitter, "-f adts", GUID_NULL, kAdts, Sound()},
    {"Mp4", CLSID_ZAR9Mp4Source, "-f mp4 -c:v h264 -c:a aac", kH264, kAac},
    {"FragmentedMp4", CLSID_MovSource, "-f mp4 -c:v mpeg4 -movflags frag_keyframe+delay_moov", GUID_NULL, kAac},
    {"ThirdGeneration", CLSID_ZAR9Mp4Source, "-f 3gp -c:v h263 -ar 8000 -ac 1", SubtypeFromFourCC("H263"), SubtypeFromFourCC("NRMA")},
    {"Mov", CLSID_AlternativeMovSource, "-f mov -c:v mjpeg -c:a alac", MEDIASUBTYPE_MJPG, GUID_NULL},
    {"Matroska", CLSID_MatroskaSplitter, "-f matroska -c:v h264 -c:a libvorbis", kH264, kVorbis},
    {"MatroskaWithoutDuration", CLSID_MatroskaSplitter, "-f matroska -live 1 -c:v mpeg4 -c:a libopus", GUID_NULL, GUID_NULL},
    {"Ogg", CLSID_OggSplitter, "-f ogg -c:v libtheora -vf noise=alls=15:allf=t -c:a libvorbis", GUID_NULL, kVorbis},
    {"OggSound", CLSID_OggSource, "-f ogg -c:a libvorbis", GUID_NULL, kVorbis, Sound()},
    {"Asf", CLSID_WMAsfReader, "-f asf -c:v wmv2 -c:a wmav2", SubtypeFromFourCC("WMV2"), SubtypeFromCode(0x161)},
    {"RealMedia", CLSID_RealMediaSplitter, "-f rm -c:v rv20 -c:a ac3", SubtypeFromFourCC("RV20"), GUID_NULL},
    {"Flac", CLSID_FlacSource, "-f flac", GUID_NULL, GUID_NULL, Sound()},
    {"Flv", CLSID_ZAR9FlvSplitter, "-f flv -c:v flv1 -c:a mp3", SubtypeFromFourCC("FLV1"), kMp3},
    {"FlvWithoutDuration", CLSID_ZAR9FlvSplitter, "-f flv -flvflags no_duration_filesize -c:v h264 -c:a aac", kH264, kAac},
};
// clang-format on

class SourceFormat : public testing::TestWithParam<FormatCase> {};

void ExpectSubtype(const Pin& output, REFGUID subtype)
{
    if (subtype != GUID_NULL) {
        EXPECT_EQ(TypesOf(*output).at(0).subtype, subtype);
    }
}

TEST_P(SourceFormat, PlaysWholeAndFromBetweenKeyFrames)
{
    const TempFolder folder;
    const FormatCase& format = GetParam();
    const std::string quality = format.source.size.empty() ? "" : " -g 100 -q:v 4";
    Player player(MakeClip(folder / L"no extension ä", format.encoding + quality, format.source), format.clsid);
    ExpectSubtype(OutputOf(player.source, MEDIATYPE_Video), format.videoSubtype);
    ExpectSubtype(OutputOf(player.source, MEDIATYPE_Audio), format.audioSubtype);
    EXPECT_NEAR(player.Duration(), 8, 0.1);

    player.PlayAll();
    player.ExpectMarkers({5.4});
    const PlainSamples allPictures = player.video ? player.video->samples : PlainSamples{};
    const double beep = player.audio ? BeepTimes(*player.audio).at(0) : 0;
    if (player.video) {
        EXPECT_EQ(player.video->samples.size(), 200u);
    }
    if (player.audio) {
        EXPECT_NEAR(SoundSeconds(*player.audio), 8, 0.06);
    }

    player.Play(5.2, 6.2);
    player.ExpectMarkers({0.2});
    if (player.video) {
        EXPECT_EQ(player.video->samples.size(), 25u);
        EXPECT_TRUE(IsRunOf(player.video->samples, allPictures));
    }
    if (player.audio) {
        EXPECT_NEAR(SoundSeconds(*player.audio), 1, 0.01);
        EXPECT_THAT(BeepTimes(*player.audio), ElementsAre(DoubleNear(beep - 5.2, 0.005)));
    }

    player.PlayAll();
    EXPECT_TRUE(!player.video || std::ranges::equal(player.video->samples, allPictures, SameBytes));
}

INSTANTIATE_TEST_SUITE_P(, SourceFormat, testing::ValuesIn(kFormats), [](const auto& test) { return test.param.name; });

class Sources : public testing::Test {
protected:
    std::wstring Clip(const std::wstring& name, const std::string& encoding, const ClipSource& source = kLongClip)
    {
        return MakeClip(folder / name, encoding, source);
    }

    TempFolder folder;
};

TEST_F(Sources, RecordingsJoinedEndToEndPlayAsOne)
{
    for (const char* encoding : {"-f vob", "-f mpegts", "-f mpegts -muxrate 5M"}) {
        SCOPED_TRACE(encoding);
        const TempFolder parts;
        const std::string part = ReadWholeFile(MakeClip(parts / L"part", encoding, {.seconds = 3}));
        WriteWholeFile(parts / L"joined", part + part + part);

        Player player(parts / L"joined");
        EXPECT_NEAR(player.Duration(), 9, 0.1);
        player.PlayAll();
        player.ExpectMarkers({1, 4, 7}, 0.06);
        player.Play(6.5, 8);
        player.ExpectMarkers({0.5}, 0.06);
    }
}

TEST_F(Sources, VorbisFilesJoinedEndToEndPlayAsOne)
{
    // Each file counts its own samples at its own rate and sets the codec up anew. One is shorter than the step back
    // that its neighbour's times take.
    const ClipSource parts[] = {
        {.seconds = 3, .size = "", .sampleRate = 48000, .markerAt = 1},
        {.seconds = 0.4, .size = "", .sampleRate = 8000, .channels = 1, .markerAt = 0.1},
        {.seconds = 3, .size = "", .sampleRate = 22050, .channels = 1, .markerAt = 1},
    };
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        std::string joined;
        std::vector<double> markers;
        double seconds = 0;
        for (size_t index = 0; index < std::size(parts); ++index) {
            const ClipSource& part = parts[reversed ? std::size(parts) - 1 - index : index];
            joined += ReadWholeFile(Clip(L"part.ogg", "-c:a libvorbis", part));
            markers.push_back(seconds + part.markerAt);
            seconds += part.seconds;
        }
        WriteWholeFile(folder / L"joined.ogg", joined);

        Player player(folder / L"joined.ogg");
        EXPECT_NEAR(player.Duration(), seconds, 0.02);
        player.PlayAll();
        player.ExpectMarkers(markers, 0.01);
        EXPECT_NEAR(SoundSeconds(*player.audio), seconds, 0.02);
        player.Play(markers[2] - 0.3, seconds);
        player.ExpectMarkers({0.3}, 0.01);
    }
}

// The length of a chain comes from a look at the ends of its files. Where the last one is cut off, or damage hides
// where a file ends, the chain still plays as far as it goes.
TEST_F(Sources, ADamagedOrCutOffChainPlaysAsFarAsItGoes)
{
    std::string whole;
    std::vector<size_t> begins;
    for (const int rate : {44100, 48000, 22050}) {
        begins.push_back(whole.size());
        whole += ReadWholeFile(
            Clip(L"part.ogg", "-c:a libvorbis -page_duration 100000", {.seconds = 4, .size = "", .sampleRate = rate}));
    }
    const std::wstring path = folder / L"chain.ogg";
    const auto played = [&](const std::string& bytes) {
        WriteWholeFile(path, bytes);
        Player player(path);
        player.PlayAll();
        return std::pair(BeepTimes(*player.audio), SoundSeconds(*player.audio));
    };
    {
        SCOPED_TRACE("whole");
        const auto [beeps, seconds] = played(whole);
        EXPECT_THAT(beeps, ElementsAre(DoubleNear(1, 0.01), DoubleNear(5, 0.01), DoubleNear(9, 0.01)));
        EXPECT_NEAR(seconds, 12, 0.02);
    }
    {
        SCOPED_TRACE("cut off");
        const std::string cut = whole.substr(0, whole.size() - 1000);
        WriteWholeFile(folder / L"last.ogg", cut.substr(begins[2]));
        const double lastSeconds =
            double(Ffmpeg("-i " + Quoted(folder / L"last.ogg") + " -ac 1 -ar 8000 -f s16le -").size()) / 2 / 8000;
        ASSERT_GT(lastSeconds, 0.5);
        const auto [beeps, seconds] = played(cut);
        EXPECT_THAT(beeps, ElementsAre(DoubleNear(1, 0.01), DoubleNear(5, 0.01), DoubleNear(9, 0.01)));
        EXPECT_NEAR(seconds, 8 + lastSeconds, 0.02);
    }
    // Damage among the middle file's sound, or in its headers: the look meets pages whose checksum fails, and the chain
    // is read whole.
    WriteWholeFile(path, whole);
    for (const auto& [from, to] :
         {std::pair(begins[2] - 1500, begins[2] - 500), std::pair(begins[1] + 100, begins[1] + 3000)}) {
        SCOPED_TRACE(from);
        const std::wstring damaged = folder / L"damaged.ogg";
        const CommandResult fuzzed = RunCommand("zzuf -s 1 -r 0.01 -b " + std::to_string(from) + "-" +
                                                std::to_string(to) + " <" + Quoted(path) + " >" + Quoted(damaged));
        ASSERT_EQ(0, fuzzed.exitCode) << fuzzed.errors;
        const auto [beeps, seconds] = played(ReadWholeFile(damaged));
        EXPECT_THAT(beeps, testing::Contains(DoubleNear(1, 0.01)));
        EXPECT_GT(seconds, 7.5);
        EXPECT_LT(seconds, 12);
    }
}

constexpr size_t kOggSerialAt = 14;
constexpr size_t kOggCrcAt = 22;
constexpr size_t kOggSegmentsAt = 26;

/// Puts the checksum into the Ogg page of `size` bytes at `page`.
void SealOggPage(std::string& ogg, size_t page, size_t size)
{
    ogg.replace(page + kOggCrcAt, 4, 4, '\0');
    uint32_t sum = 0;
    for (const char byte : std::string_view(ogg).substr(page, size)) {
        sum ^= uint32_t(uint8_t(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            sum = sum & 0x80000000 ? (sum << 1) ^ 0x04C11DB7 : sum << 1;
    }
    for (size_t byte = 0; byte < 4; ++byte, sum >>= 8)
        ogg[page + kOggCrcAt + byte] = char(sum & 0xFF);
}

/// Where the first page of the Vorbis stream begins from `from` on that ends a packet.
size_t VorbisPageAfter(const std::string& ogg, size_t from)
{
    const std::string serial = ogg.substr(ogg.rfind("OggS", ogg.find("\1vorbis")) + kOggSerialAt, 4);
    size_t page = ogg.find("OggS", from);
    while (ogg.substr(page + kOggSerialAt, 4) != serial || uint8_t(ogg[page + kOggSegmentsAt]) == 255)
        page = ogg.find("OggS", page + 1);
    return page;
}

/// Puts an empty packet of Vorbis after the first that ends in its first page from `from` on, as some writers of Ogg
/// do.
std::string WithEmptyPacket(std::string ogg, size_t from)
{
    constexpr size_t kSegmentsAt = kOggSegmentsAt;
    const size_t page = VorbisPageAfter(ogg, from);
    const auto segments = uint8_t(ogg[page + kSegmentsAt]);
    size_t bodySize = 0;
    size_t end = 0;
    for (size_t segment = 0; segment < segments; ++segment) {
        const auto lacing = uint8_t(ogg[page + kSegmentsAt + 1 + segment]);
        bodySize += lacing;
        end = end == 0 && lacing < 255 ? page + kSegmentsAt + 1 + segment : end;
    }
    ogg.insert(end + 1, 1, '\0');
    ogg[page + kSegmentsAt] = char(segments + 1);
    SealOggPage(ogg, page, kSegmentsAt + 1 + segments + 1 + bodySize);
    return ogg;
}

TEST_F(Sources, VorbisWithAnEmptyPacketLateInTheFilePlaysFromAnyStart)
{
    // The empty packet lies far from the first and last pages, which opening looks at, so that it is met only while the
    // file is read: from the beginning, past it, and from a seek beyond it.
    const ClipSource clip = {.seconds = 40, .size = "64x48", .frameRate = "5", .markerAt = 36};
    const std::string whole = ReadWholeFile(Clip(L"whole.ogg", "-c:v libtheora -c:a libvorbis", clip));
    WriteWholeFile(folder / L"empty.ogg", WithEmptyPacket(whole, whole.size() * 3 / 4));

    Player player(folder / L"empty.ogg");
    player.PlayAll();
    player.ExpectMarkers({36});
    EXPECT_NEAR(SoundSeconds(*player.audio), 40, 0.06);
    player.Play(35, 37);
    player.ExpectMarkers({1});
    EXPECT_NEAR(SoundSeconds(*player.audio), 2, 0.01);
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Only Linux tells a process its peak memory this simply, and a sanitizer holds on to what was freed.
namespace {

/// Puts `count` pages after the Vorbis page from `from` on, each holding a comment header of `size` bytes, as damage
/// or a hostile writer may.
std::string WithComments(std::string ogg, size_t from, int count, size_t size)
{
    const size_t after = VorbisPageAfter(ogg, from);
    std::string page = ogg.substr(after, kOggSegmentsAt);
    // Neither continued nor first nor last, at the position of the page before.
    page[5] = '\0';
    page += char(size / 255 + 1);
    page.append(size / 255, '\xFF');
    page += char(size % 255);
    page += std::string("\3vorbis").append(size - 7, 'x');
    SealOggPage(page, 0, page.size());
    const size_t next = ogg.find("OggS", after + 1);
    std::string pages;
    for (int copy = 0; copy < count; ++copy)
        pages += page;
    return ogg.insert(next == ogg.npos ? ogg.size() : next, pages);
}

} // namespace

TEST_F(Sources, HeadersAmongTheSoundAreDamageThatNothingKeeps)
{
    constexpr int kComments = 600;
    constexpr size_t kCommentSize = 60000;
    const ClipSource clip = {.seconds = 5, .size = "", .markerAt = 3};
    const std::string whole = ReadWholeFile(Clip(L"whole.ogg", "-c:a libvorbis", clip));
    WriteWholeFile(folder / L"hostile.ogg", WithComments(whole, whole.size() / 2, kComments, kCommentSize));
    const auto peak = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return int64_t(usage.ru_maxrss) * 1024;
    };

    Player player(folder / L"hostile.ogg");
    const int64_t before = peak();
    player.PlayAll();
    player.ExpectMarkers({3}, 0.01);
    EXPECT_NEAR(SoundSeconds(*player.audio), 5, 0.01);
    // A small part of what the comments hold.
    EXPECT_LT(peak() - before, int64_t(kComments * kCommentSize / 4));
}
#endif

TEST_F(Sources, AnEditListAndAnEncodersDelayAreLeftOut)
{
    Ffmpeg("-ss 3 -i " + Quoted(Clip(L"whole.mp4", "-g 200")) + " -c copy " + Quoted(folder / L"edited.mp4"));
    Player edited(folder / L"edited.mp4");
    edited.PlayAll();
    edited.ExpectMarkers({2.4}, 0.002);
    EXPECT_EQ(edited.video->samples.size(), 125u);

    Player mp3(Clip(L"clip.mp3", "", Sound()));
    mp3.PlayAll();
    mp3.ExpectMarkers({5.4}, 0.002);
    EXPECT_DOUBLE_EQ(SoundSeconds(*mp3.audio), 8);
}

TEST_F(Sources, SoundThatOutlastsThePictureIsKept)
{
    Player player(Clip(L"clip.mp4", "-vf trim=0:3"));
    player.PlayAll();
    EXPECT_NEAR(SoundSeconds(*player.audio), 8, 0.03);
}

TEST_F(Sources, PcmIsCutToTheSample)
{
    Ffmpeg("-f lavfi -i anoisesrc=d=4:r=8000 " + Quoted(folder / L"noise.wav"));
    const std::string samples = Ffmpeg("-i " + Quoted(folder / L"noise.wav") + " -f s16le -");
    Player player(folder / L"noise.wav");
    player.Play(1.500125, 3.25);
    EXPECT_TRUE(player.audio->Bytes() == samples.substr(2 * 12001, 2 * (26000 - 12001)));
}

TEST_F(Sources, ACopiedStreamStartsAtItsKeyFrameAndTheOthersWithIt)
{
    for (const wchar_t* name : {L"clip.mp4", L"clip.ts", L"clip.mkv"}) {
        TestGraph graph;
        const Filter splitter = graph.AddSplitter(Clip(name, "-c:v h264 -g 100 -sc_threshold 0 -c:a aac"));
        const auto video = Render(graph, OutputOf(splitter, MEDIATYPE_Video));
        const auto audio = RenderDecoded(graph, OutputOf(splitter, MEDIATYPE_Audio));
        ASSERT_OK(graph.Run());
        const PlainSamples whole = video->samples;
        ASSERT_EQ(whole.size(), 200u);

        ASSERT_OK(graph.SetRange(5.2, 7));
        ASSERT_OK(graph.Run());
        EXPECT_NEAR(double(video->samples.size()), 3 / kFrame, 1);
        EXPECT_EQ(video->samples.at(0).bytes, whole[100].bytes);
        EXPECT_EQ(video->samples.at(0).start, 0);
        EXPECT_THAT(BeepTimes(*audio), ElementsAre(DoubleNear(1.4, 0.005)));
        EXPECT_NEAR(SoundSeconds(*audio), 3, kFrame);
    }
}

TEST_F(Sources, PinsTellStreamIdsAndCoverArtHasNone)
{
    const std::string twoSounds = "-map 0 -map 1 -map 1 -c:a:0 ac3 -c:a:1 mp2";
    const auto idsOf = [](const std::wstring& path) {
        TestGraph graph;
        std::vector<DWORD> ids;
        std::ranges::transform(PinsOf(*graph.AddSplitter(path), PINDIR_OUTPUT), std::back_inserter(ids), StreamIdOf);
        return ids;
    };
    EXPECT_THAT(idsOf(Clip(L"clip.vob", twoSounds, {})), testing::UnorderedElementsAre(0xE0, 0x80, 0xC0));
    EXPECT_THAT(idsOf(Clip(L"clip.mkv", twoSounds, {})), ElementsAre(0xE0, 0xC0, 0xC1));
    EXPECT_THAT(idsOf(Clip(L"cover.mp3", "-map 0 -map 1 -vf trim=end_frame=1 -c:v png", {})), ElementsAre(0xC0));
}

TEST_F(Sources, WhatIsNotMediaIsRefusedAndNoOtherFileIsOpened)
{
    const std::string other = Narrow(Clip(L"other.ts", "", {}));
    const std::string contents[] = {
        "",
        std::string(5000, 'x'),
        "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nfile://" + other + "\n#EXT-X-ENDLIST\n",
        "ffconcat version 1.0\nfile other.ts\n",
    };
    // A script's entries are looked for in the current folder.
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(Narrow(folder.Path()));
    for (const std::string& content : contents) {
        WriteWholeFile(folder / L"input.avi", content);
        TestGraph graph;
        const Filter splitter = graph.Add(CLSID_AviSplitter);
        EXPECT_TRUE(
            FAILED(graph.Connect(PinsOf(*graph.AddSource(CLSID_AsyncReader, folder / L"input.avi")).at(0), splitter)));
        EXPECT_TRUE(PinsOf(*splitter, PINDIR_OUTPUT).empty());
    }
    std::filesystem::current_path(current);

    TestGraph graph;
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
              graph.Add(CLSID_ZAR9Mp4Source).TryAs<IFileSourceFilter>()->Load((folder / L"absent").c_str(), nullptr));
}

TEST_F(Sources, ACutOffOrDamagedFilePlaysAsFarAsItGoes)
{
    for (const wchar_t* name : {L"clip.avi", L"clip.mkv", L"clip.mp4", L"clip.mpg", L"clip.flv"}) {
        SCOPED_TRACE(Narrow(name));
        std::string bytes = ReadWholeFile(Clip(name, "-g 12 -q:v 4 -movflags faststart"));
        bytes.resize(bytes.size() * 9 / 10);
        bytes.replace(bytes.size() / 3, 300, 300, '\xA5');
        WriteWholeFile(folder / name, bytes);

        Player player(folder / name);
        player.PlayAll();
        EXPECT_EQ(FlashTimes(*player.video).size(), 1u);
        EXPECT_GT(player.video->samples.size(), 140u);
    }
}

/// Adds `milliseconds` to the times of the two audio tags of an FLV that follow each other last before `position`,
/// found from the end through the size that follows each tag.
void MoveTwoSoundTags(std::string& bytes, size_t position, uint32_t milliseconds)
{
    const auto number = [&](size_t at, int size) {
        uint32_t value = 0;
        for (int index = 0; index < size; ++index)
            value = value << 8 | uint8_t(bytes.at(at + index));
        return value;
    };
    const auto move = [&](size_t tag) {
        const uint32_t time = (number(tag + 4, 3) | uint32_t(number(tag + 7, 1)) << 24) + milliseconds;
        for (int index = 0; index < 3; ++index)
            bytes[tag + 4 + index] = char(time >> (16 - 8 * index));
        bytes[tag + 7] = char(time >> 24);
    };
    constexpr char kSound = 8;
    constexpr size_t kFirstTag = 13;
    size_t later = bytes.size();
    for (size_t at = bytes.size(); at > kFirstTag; later = at) {
        at -= 4 + number(at - 4, 4);
        if (at <= position && bytes.at(at) == kSound && bytes.at(later) == kSound) {
            move(at);
            move(later);
            return;
        }
    }
    FAIL() << "no two sound tags in a row";
}

/// Writes a big-endian double over the one that follows the first `label`.
void WriteDoubleAfter(std::string& bytes, std::string_view label, double number)
{
    const size_t at = bytes.find(label);
    ASSERT_NE(bytes.npos, at);
    uint64_t value = std::bit_cast<uint64_t>(number);
    for (int byte = 7; byte >= 0; --byte, value >>= 8)
        bytes[at + label.size() + size_t(byte)] = char(value & 0xFF);
}

/// Writes the length that an FLV's first tag of data states.
void StateFlvSeconds(std::string& bytes, double seconds)
{
    WriteDoubleAfter(bytes, std::string_view("duration\0", 9), seconds);
}

/// Writes the length that a Matroska file's segment states, in milliseconds.
void StateMatroskaSeconds(std::string& bytes, double seconds)
{
    WriteDoubleAfter(bytes, "\x44\x89\x88", seconds * 1000);
}

/// Gives the last cluster of a Matroska file that begins before `position` the latest time that its time element
/// holds, past the end of the file.
void MakeClusterLate(std::string& bytes, size_t position)
{
    const std::string cluster("\x1F\x43\xB6\x75", 4);
    const size_t at = bytes.rfind(cluster, position);
    ASSERT_NE(bytes.npos, at);
    // After the size, whose first byte tells its length, and the checksum that FFmpeg puts first.
    const size_t time = at + 4 + size_t(std::countl_zero(uint8_t(bytes.at(at + 4)))) + 1 + 6;
    ASSERT_EQ('\xE7', bytes.at(time));
    const size_t size = size_t(uint8_t(bytes.at(time + 1)) & 0x0F);
    bytes.replace(time + 2, size, size, '\xFF');
}

TEST_F(Sources, DamageAmongTheLastPacketsDoesNotStretchTheLength)
{
    // Each file states a third of its length, so that only its last packets tell where it ends; the damage lies
    // further back than the part of the end that is looked at first.
    const struct {
        const wchar_t* name;
        const char* encoding;
        void (*state)(std::string& bytes, double seconds);
        std::function<void(std::string& bytes)> damage;
    } cases[] = {
        {L"clip.flv", "-c:v flv -b:v 300k -c:a libmp3lame", StateFlvSeconds,
         [](std::string& bytes) { MoveTwoSoundTags(bytes, bytes.size() - 200000, 300000); }},
        {L"clip.mkv", "-c:v mpeg4 -b:v 300k -c:a libmp3lame", StateMatroskaSeconds,
         [](std::string& bytes) { MakeClusterLate(bytes, bytes.size() - 200000); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(Narrow(row.name));
        std::string whole = ReadWholeFile(Clip(row.name, row.encoding, {.seconds = 30, .markerAt = 25}));
        row.state(whole, 10);
        for (const bool isDamaged : {false, true}) {
            SCOPED_TRACE(isDamaged);
            std::string bytes = whole;
            if (isDamaged)
                row.damage(bytes);
            WriteWholeFile(folder / row.name, bytes);
            EXPECT_NEAR(Player(folder / row.name).Duration(), 30, 0.1);
        }
    }
}

TEST_F(Sources, FlvSoundWhoseTagsAllCarryOneTimeStaysWithThePictures)
{
    // As some writers do: every tag of sound says 20 s.
    std::string bytes = ReadWholeFile(Clip(L"clip.flv", "-c:v flv -c:a libmp3lame", {.seconds = 30, .markerAt = 5}));
    constexpr size_t kFirstTag = 13;
    constexpr char kSound = 8;
    constexpr uint32_t kTime = 20000;
    for (size_t at = kFirstTag; at + 11 <= bytes.size();) {
        const size_t size =
            size_t(uint8_t(bytes[at + 1])) << 16 | size_t(uint8_t(bytes[at + 2])) << 8 | size_t(uint8_t(bytes[at + 3]));
        if (bytes[at] == kSound) {
            for (int index = 0; index < 3; ++index)
                bytes[at + 4 + size_t(index)] = char(kTime >> (16 - 8 * index));
            bytes[at + 7] = char(kTime >> 24);
        }
        at += 11 + size + 4;
    }
    WriteWholeFile(folder / L"one time.flv", bytes);
    Player player(folder / L"one time.flv");
    EXPECT_NEAR(player.Duration(), 30, 0.1);
    player.PlayAll();
    player.ExpectMarkers({5}, 0.1);
}

namespace {

/// A file's bytes, pulled as from a file source, with a count of those that were read.
class CountingReader : public FakeFilter {
public:
    explicit CountingReader(const std::wstring& path) : m_bytes(ReadWholeFile(path))
    {
        m_output = &AddPin<Reader>(*this, L"Output", MediaTypes{CMediaType(MEDIATYPE_Stream, GUID_NULL)});
    }

    Pin Output() const { return m_output; }
    int64_t Read() const { return m_read; }

private:
    class Reader : public Implements<CBasePin, IAsyncReader> {
    public:
        Reader(CBaseFilter& filter, std::wstring name, MediaTypes types)
            : Implements(filter, PINDIR_OUTPUT, std::move(name)), m_types(std::move(types))
        {}

        MediaTypes OfferedTypes() override { return m_types; }

        STDMETHODIMP RequestAllocator(IMemAllocator*, ALLOCATOR_PROPERTIES*, IMemAllocator**) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP Request(IMediaSample*, DWORD_PTR) override { return E_NOTIMPL; }
        STDMETHODIMP WaitForNext(DWORD, IMediaSample**, DWORD_PTR*) override { return E_NOTIMPL; }
        STDMETHODIMP SyncReadAligned(IMediaSample*) override { return E_NOTIMPL; }
        STDMETHODIMP SyncRead(LONGLONG position, LONG length, BYTE* data) override
        {
            const std::string& bytes = Owner().m_bytes;
            RETURN_HR_IF(E_INVALIDARG, position < 0 || length < 0);
            const size_t from = size_t(std::min<LONGLONG>(position, LONGLONG(bytes.size())));
            const size_t count = std::min(size_t(length), bytes.size() - from);
            std::copy_n(bytes.data() + from, count, data);
            Owner().m_read += int64_t(count);
            return count == size_t(length) ? S_OK : S_FALSE;
        }
        STDMETHODIMP Length(LONGLONG* total, LONGLONG* available) override
        {
            *total = *available = LONGLONG(Owner().m_bytes.size());
            return S_OK;
        }
        STDMETHODIMP BeginFlush() override { return S_OK; }
        STDMETHODIMP EndFlush() override { return S_OK; }

    private:
        CountingReader& Owner() { return static_cast<CountingReader&>(Filter()); }

        MediaTypes m_types;
    };

    const std::string m_bytes;
    Reader* m_output = nullptr;
    std::atomic<int64_t> m_read = 0;
};

struct OpeningCase {
    const char* name;
    const char* encoding;
    ClipSource source;
};

void PrintTo(const OpeningCase& opening, std::ostream* out)
{
    *out << opening.name;
}

/// A minute of pictures at some 2 Mbit/s, whose last seconds hold more than the part of the end that is looked at
/// first.
const ClipSource kMinute = {.seconds = 60, .markerAt = 50};
ClipSource Minutes(double seconds)
{
    return {.seconds = seconds, .size = "", .markerAt = 50};
}
/// Sound that no codec can make much smaller.
#define NOISE " -af \"aeval='val(ch)+0.3*(random(0)-0.5)':c=same\""

// clang-format off
const OpeningCase kOpenings[] = {
    {"Matroska", "-f matroska -c:v mpeg4 -q:v 2 -g 25 -c:a mp3", kMinute},
    {"MatroskaH264", "-f matroska -c:v libx264 -preset ultrafast -b:v 2M -c:a aac", kMinute},
    {"Flv", "-f flv -c:v flv -q:v 2 -c:a mp3", kMinute},
    {"Mp4", "-f mp4 -c:v mpeg4 -q:v 2 -c:a aac", kMinute},
    {"Avi", "-f avi -c:v mpeg4 -q:v 2 -c:a mp3", kMinute},
    {"Asf", "-f asf -c:v wmv2 -q:v 2 -c:a wmav2", kMinute},
    {"Nut", "-f nut -c:v mpeg4 -q:v 2 -c:a mp2", kMinute},
    {"TransportStream", "-f mpegts -c:v mpeg2video -q:v 2 -c:a mp2", kMinute},
    {"ProgramStream", "-f mpeg -c:v mpeg2video -q:v 2 -c:a mp2", kMinute},
    {"Flac", "-f flac" NOISE, Minutes(120)},
    {"Wave", "-f wav", Minutes(75)},
    {"Mp3", "-f mp3 -b:a 320k", Minutes(360)},
    {"TheoraVorbis", "-f ogg -c:v libtheora -b:v 3M -c:a libvorbis", {.seconds = 120, .markerAt = 50}},
    {"Opus", "-f ogg -c:a libopus -b:a 500k -vbr off" NOISE, Minutes(360)},
    {"FlacInOgg", "-f ogg -c:a flac" NOISE, Minutes(120)},
};
// clang-format on
#undef NOISE

class OpeningReads : public testing::TestWithParam<OpeningCase> {};

} // namespace

TEST_P(OpeningReads, AsMuchAsALookAtTheEnds)
{
    // However large the file: each of these is several times larger.
    constexpr int64_t kMostBytes = 3 << 20;
    const TempFolder folder;
    const OpeningCase& opening = GetParam();
    const std::wstring path = MakeClip(folder / L"clip", opening.encoding, opening.source);
    ASSERT_GT(std::filesystem::file_size(Narrow(path)), 4 * kMostBytes);

    TestGraph graph;
    const auto reader = Make<CountingReader>(path);
    graph.Add(reader);
    const Filter splitter = graph.Add(CLSID_ZAR9GeneralSplitter);
    ASSERT_OK(graph.Connect(reader->Output(), splitter));
    EXPECT_NEAR(DurationOf(PinsOf(*splitter, PINDIR_OUTPUT).at(0)), opening.source.seconds, 0.1);
    EXPECT_LE(reader->Read(), kMostBytes);
}

INSTANTIATE_TEST_SUITE_P(, OpeningReads, testing::ValuesIn(kOpenings),
                         [](const auto& test) { return test.param.name; });

namespace {

/// Writes a number of `bits` bits, big-endian, that ends `endBit` bits into the bytes from `at`.
void PutBits(std::string& bytes, size_t at, int endBit, int bits, uint64_t value)
{
    for (int bit = endBit - 1; bit >= endBit - bits; --bit, value >>= 1) {
        char& byte = bytes.at(at + size_t(bit / 8));
        const int mask = 0x80 >> (bit % 8);
        byte = char((value & 1) ? (byte | mask) : (byte & ~mask));
    }
}

/// Halves the number of samples that a FLAC file's first header states, its 36 bits after the rate, the channels and
/// the sample size.
void HalveFlacSamples(std::string& bytes)
{
    constexpr size_t kInfoAt = 8;
    uint64_t samples = 0;
    for (int bit = 108; bit < 144; ++bit)
        samples = samples << 1 | uint64_t(bytes.at(kInfoAt + size_t(bit / 8)) >> (7 - bit % 8) & 1);
    PutBits(bytes, kInfoAt, 144, 36, samples / 2);
}

/// Halves the number of frames that an MP3 file's Xing or Info header states, in the 32 bits after its flags.
void HalveMp3Frames(std::string& bytes)
{
    size_t at = bytes.find("Xing");
    at = at == bytes.npos ? bytes.find("Info") : at;
    ASSERT_NE(bytes.npos, at);
    ASSERT_TRUE(uint8_t(bytes.at(at + 7)) & 1) << "no count of frames";
    uint32_t frames = 0;
    for (size_t byte = 0; byte < 4; ++byte)
        frames = frames << 8 | uint8_t(bytes.at(at + 8 + byte));
    frames /= 2;
    for (size_t byte = 4; byte-- > 0; frames >>= 8)
        bytes[at + 8 + byte] = char(frames & 0xFF);
}

/// Plays a whole file of 8 s of sound, and a copy whose header states half of it, to its end.
void ExpectWholeAndHalvedToPlayAll(const std::wstring& path, void (*halve)(std::string& bytes))
{
    const std::string whole = ReadWholeFile(path);
    std::string halved = whole;
    halve(halved);
    for (const std::string& bytes : {whole, halved}) {
        WriteWholeFile(path, bytes);
        Player player(path);
        EXPECT_NEAR(player.Duration(), 8, 0.05);
        player.PlayAll();
        EXPECT_NEAR(SoundSeconds(*player.audio), 8, 0.05);
    }
}

} // namespace

TEST_F(Sources, AFlacWhoseHeaderStatesHalfOfItsSamplesPlaysThemAll)
{
    // Noise that the codec cannot make smaller, so that the last seconds hold more than the part of the end that is
    // looked at first.
    ExpectWholeAndHalvedToPlayAll(Clip(L"whole.flac", "-af \"aeval='val(ch)+0.3*(random(0)-0.5)':c=same\"", Sound()),
                                  HalveFlacSamples);
}

TEST_F(Sources, AnMp3WhoseHeaderStatesHalfOfItsFramesPlaysThemAll)
{
    // At a constant rate, where FFmpeg's writer says Info, and at a variable one, where it says Xing; with a cover
    // picture before the sound, which holds no time.
    const std::string cover = Quoted(MakeClip(folder / L"cover.png", "-frames:v 1 -s 640x480", kLongClip));
    for (const char* encoding : {"-b:a 192k", "-q:a 2"}) {
        SCOPED_TRACE(encoding);
        const std::wstring clip = Clip(L"clip.mp3", std::string("-c:a libmp3lame ") + encoding, Sound());
        Ffmpeg("-i " + Quoted(clip) + " -i " + cover + " -map 0 -map 1 -c copy -disposition:v attached_pic " +
               Quoted(folder / L"whole.mp3"));
        ExpectWholeAndHalvedToPlayAll(folder / L"whole.mp3", HalveMp3Frames);
    }
}

struct ShortStatedCase {
    const wchar_t* name;
    const char* encoding;
    /// Makes what the file states of its length shorter than its packets.
    void (*understate)(std::string& bytes);
};

TEST_F(Sources, FlippedBitsAmongTheLastPacketsLeaveTheEndWhereTheWholeFileHasIt)
{
    // Each file states less than it holds, so that only its last packets tell where it ends.
    const ShortStatedCase cases[] = {
        {L"clip.flv", "-c:v flv -b:v 300k -c:a libmp3lame", [](std::string& bytes) { StateFlvSeconds(bytes, 10); }},
        {L"clip.mkv", "-c:v mpeg4 -b:v 300k -c:a libmp3lame",
         [](std::string& bytes) { StateMatroskaSeconds(bytes, 10); }},
        {L"clip.flac", "-vn -af \"aeval='val(ch)+0.3*(random(0)-0.5)':c=same\"", HalveFlacSamples},
    };
    for (const ShortStatedCase& row : cases) {
        SCOPED_TRACE(Narrow(row.name));
        const std::wstring whole = Clip(row.name, row.encoding, {.seconds = 30, .markerAt = 25});
        std::string bytes = ReadWholeFile(whole);
        row.understate(bytes);
        WriteWholeFile(whole, bytes);
        const double wholeEnd = Player(whole).Duration();
        EXPECT_NEAR(wholeEnd, 30, 0.1);
        // In the last 200 kB, beyond the part of the end that is looked at first.
        const std::wstring copy = folder / (L"damaged " + std::wstring(row.name));
        for (const int seed : {1, 2, 3}) {
            SCOPED_TRACE(seed);
            const std::string range = std::to_string(bytes.size() - 200000) + "-" + std::to_string(bytes.size() - 1000);
            const CommandResult fuzzed = RunCommand(FormatText("zzuf -s %d -r 0.00005 -b %s <", seed, range.c_str()) +
                                                    Quoted(whole) + " >" + Quoted(copy));
            ASSERT_EQ(0, fuzzed.exitCode) << fuzzed.errors;
            EXPECT_NEAR(Player(copy).Duration(), wholeEnd, 0.1);
        }
    }
}

TEST_F(Sources, AnAviWithoutItsIndexPlaysEveryChunkWhateverItsHeaderStates)
{
    const std::string whole = ReadWholeFile(Clip(L"whole.avi", "-c:v mpeg4 -c:a mp3"));
    std::string lacking = whole;
    // Its index becomes a chunk to skip, and the header's counts of frames, of the file and of each stream, halve.
    lacking.replace(lacking.find("idx1"), 4, "JUNK");
    const auto halve = [&](size_t at) {
        uint32_t count = 0;
        for (size_t byte = 4; byte-- > 0;)
            count = count << 8 | uint8_t(lacking.at(at + byte));
        count /= 2;
        for (size_t byte = 0; byte < 4; ++byte, count >>= 8)
            lacking[at + byte] = char(count & 0xFF);
    };
    constexpr size_t kFramesInFile = 8 + 16;
    constexpr size_t kFramesInStream = 8 + 32;
    halve(lacking.find("avih") + kFramesInFile);
    for (size_t at = lacking.find("strh"); at != lacking.npos; at = lacking.find("strh", at + 1))
        halve(at + kFramesInStream);
    for (const std::string& bytes : {whole, lacking}) {
        WriteWholeFile(folder / L"copy.avi", bytes);
        Player player(folder / L"copy.avi");
        EXPECT_NEAR(player.Duration(), 8, 0.1);
        player.PlayAll();
        player.ExpectMarkers({5.4});
        EXPECT_NEAR(SoundSeconds(*player.audio), 8, 0.06);
    }
}

#ifndef _WIN32
// Windows lets nobody shorten a file that a reader holds open, and these tests fail the read that way.
TEST_F(Sources, AFailedReadAbortsAndReadingEndsSoonAfterTheStop)
{
    const std::wstring path = Clip(L"clip.avi", "-c:v rawvideo -c:a pcm_s16le");
    Player player(path);
    std::filesystem::resize_file(Narrow(path), std::filesystem::file_size(Narrow(path)) / 2);
    player.Play(0, 3);

    ASSERT_OK(player.graph.SetRange(0, 8));
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_READ_FAULT), player.graph.Run());
}
#endif

TEST_F(Sources, ASeekWhileRunningStartsOver)
{
    Player player(Clip(L"clip.mkv", "-c:v mpeg4"));
    std::latch streaming(1);
    std::once_flag once;
    player.video->onSample = [&] {
        std::call_once(once, [&] { streaming.count_down(); });
        return S_OK;
    };
    ASSERT_OK(player.graph.As<IMediaControl>()->Pause());
    streaming.wait();
    // Through the graph manager, as a host seeks: on starting again, a graph manager may put its filters back to
    // where it believes the graph is.
    LONGLONG start = 5 * kUnitsPerSecond;
    ASSERT_OK(player.graph.As<IMediaSeeking>()->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr,
                                                             AM_SEEKING_NoPositioning));
    ASSERT_OK(player.graph.As<IMediaControl>()->Stop());
    ASSERT_OK(player.graph.Run());
    player.ExpectMarkers({0.4});
}

TEST_F(Sources, TheFileSourceServesRequests)
{
    WriteWholeFile(folder / L"bytes", "0123456789");
    TestGraph graph;
    const auto reader = PinsOf(*graph.AddSource(CLSID_AsyncReader, folder / L"bytes")).at(0).TryAs<IAsyncReader>();
    ALLOCATOR_PROPERTIES properties = {.cBuffers = 1, .cbBuffer = 8};
    ComPtr<IMemAllocator> allocator;
    ComPtr<IMediaSample> sample;
    ASSERT_OK(reader->RequestAllocator(nullptr, &properties, allocator.Put()));
    ASSERT_OK(allocator->Commit());
    ASSERT_OK(allocator->GetBuffer(sample.Put(), nullptr, nullptr, 0));
    REFERENCE_TIME start = 6 * kUnitsPerSecond;
    REFERENCE_TIME stop = 14 * kUnitsPerSecond;
    sample->SetTime(&start, &stop);

    IMediaSample* done = nullptr;
    DWORD_PTR cookie = 0;
    BYTE* data = nullptr;
    ASSERT_OK(reader->Request(sample.Get(), 7));
    ASSERT_HR(S_FALSE, reader->WaitForNext(0, &done, &cookie));
    done->GetPointer(&data);
    EXPECT_EQ(std::string(data, data + done->GetActualDataLength()), "6789");
    EXPECT_EQ(cookie, 7u);
    EXPECT_HR(VFW_E_TIMEOUT, reader->WaitForNext(0, &done, &cookie));

    ASSERT_OK(reader->Request(sample.Get(), 8));
    reader->BeginFlush();
    EXPECT_HR(VFW_E_WRONG_STATE, reader->WaitForNext(INFINITE, &done, &cookie));
    EXPECT_EQ(done, sample.Get());
    EXPECT_HR(VFW_E_WRONG_STATE, reader->Request(sample.Get(), 9));
}

std::string Words(std::initializer_list<uint32_t> words)
{
    return {reinterpret_cast<const char*>(words.begin()), words.size() * sizeof(uint32_t)};
}

std::string Chunk(const std::string& id, const std::string& content)
{
    return id + Words({uint32_t(content.size())}) + content;
}

/// ffmpeg writes DV into AVI only as two streams.
std::string InterleavedAviOf(const std::string& dv, bool withIndex)
{
    constexpr uint32_t kFrameBytes = 144'000;
    constexpr uint32_t kKeyFrame = 0x10;
    const auto frames = uint32_t(dv.size() / kFrameBytes);
    std::string movie = "movi";
    std::string index;
    for (size_t offset = 0; offset < dv.size(); offset += kFrameBytes) {
        index += "00__" + Words({kKeyFrame, uint32_t(movie.size()), kFrameBytes});
        movie += Chunk("00__", dv.substr(offset, kFrameBytes));
    }
    const std::string header = Chunk("avih", Words({40'000, 0, 0, 0, frames, 0, 1, kFrameBytes, 720, 576, 0, 0, 0, 0}));
    const std::string stream = Chunk("strh", "iavsdvsd" + Words({0, 0, 0, 1, 25, 0, frames, kFrameBytes, 0, 0, 0, 0})) +
                               Chunk("strf", std::string(sizeof(DVINFO), '\0'));
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + header + Chunk("LIST", "strl" + stream)) +
                             Chunk("LIST", movie) + (withIndex ? Chunk("idx1", index) : ""));
}

TEST_F(Sources, InterleavedDvGoesThroughTheDvSplitter)
{
    const std::wstring dv = Clip(L"clip.dv", "-aspect 16:9", {.size = "720x576", .sampleRate = 48000, .markerAt = 1.6});
    const std::string samples = Ffmpeg("-i " + Quoted(dv) + " -f s16le -");
    for (const bool withIndex : {true, false}) {
        WriteWholeFile(folder / L"clip.avi", InterleavedAviOf(ReadWholeFile(dv), withIndex));
        TestGraph graph;
        const PinList outputs = PinsOf(*graph.AddSplitter(folder / L"clip.avi", CLSID_AviSplitter), PINDIR_OUTPUT);
        ASSERT_EQ(outputs.size(), 1u);
        const Filter splitter = graph.Add(CLSID_DVSplitter);
        const CMediaType type = TypesOf(*graph.Append(outputs[0], splitter)).at(0);
        EXPECT_EQ(type.subtype, MEDIASUBTYPE_dvsd);
        EXPECT_EQ(type.FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2)->dwPictAspectRatioX, 16u);

        const auto video = RenderDecoded(graph, OutputOf(splitter, MEDIATYPE_Video));
        const auto audio = RenderDecoded(graph, OutputOf(splitter, MEDIATYPE_Audio));
        EXPECT_NEAR(DurationOf(OutputOf(splitter, MEDIATYPE_Audio)), 2, kFrame);
        ASSERT_OK(graph.Run());
        EXPECT_TRUE(audio->Bytes() == samples);

        ASSERT_OK(graph.SetRange(1.4, 1.8));
        ASSERT_OK(graph.Run());
        EXPECT_THAT(FlashTimes(*video), ElementsAre(DoubleNear(0.2, 0.002)));
        EXPECT_THAT(BeepTimes(*audio), ElementsAre(DoubleNear(0.2, 0.002)));
        EXPECT_DOUBLE_EQ(SoundSeconds(*audio), 0.4);
    }
}

} // namespace
