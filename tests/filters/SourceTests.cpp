#include "filters/Played.h"

#include <zar9/filters/Classes.h>
#include <zar9/filters/Sources.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <latch>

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

/// Puts an empty packet of Vorbis after the first that ends in its first page from `from` on, as some writers of Ogg
/// do.
std::string WithEmptyPacket(std::string ogg, size_t from)
{
    const auto crc = [](std::string_view page) {
        uint32_t sum = 0;
        for (const char byte : page) {
            sum ^= uint32_t(uint8_t(byte)) << 24;
            for (int bit = 0; bit < 8; ++bit)
                sum = sum & 0x80000000 ? (sum << 1) ^ 0x04C11DB7 : sum << 1;
        }
        return sum;
    };
    constexpr size_t kSerialAt = 14;
    constexpr size_t kCrcAt = 22;
    constexpr size_t kSegmentsAt = 26;
    const std::string serial = ogg.substr(ogg.rfind("OggS", ogg.find("\1vorbis")) + kSerialAt, 4);
    size_t page = ogg.find("OggS", from);
    while (ogg.substr(page + kSerialAt, 4) != serial || uint8_t(ogg[page + kSegmentsAt]) == 255)
        page = ogg.find("OggS", page + 1);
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
    ogg.replace(page + kCrcAt, 4, 4, '\0');
    uint32_t sum = crc(std::string_view(ogg).substr(page, kSegmentsAt + 1 + segments + 1 + bodySize));
    for (size_t byte = 0; byte < 4; ++byte, sum >>= 8)
        ogg[page + kCrcAt + byte] = char(sum & 0xFF);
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

TEST_F(Sources, DamageAmongTheLastPacketsDoesNotStretchTheLength)
{
    // Larger than the last 256 kB that are looked at, whose tags FFmpeg does not find where it lands.
    const std::string whole =
        ReadWholeFile(Clip(L"clip.flv", "-c:v flv -b:v 300k -c:a libmp3lame", {.seconds = 30, .markerAt = 25}));
    for (const bool isDamaged : {false, true}) {
        SCOPED_TRACE(isDamaged);
        std::string bytes = whole;
        if (isDamaged)
            MoveTwoSoundTags(bytes, bytes.size() - 200000, 300000);
        WriteWholeFile(folder / L"copy.flv", bytes);
        EXPECT_NEAR(Player(folder / L"copy.flv").Duration(), 30, 0.1);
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
