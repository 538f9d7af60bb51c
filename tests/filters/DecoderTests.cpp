/*
 * Runs the decoder filters on clips that Ffmpeg makes and compares their output with Ffmpeg's own
 * decoding of the same clip. The fixture's Decode reads a file through a splitter, while
 * DecodeSamples feeds packets straight to the decoder, so that a test can choose where they break
 * and which are damaged. Both replace m_graph and return a renderer that gathers the output; a
 * test then runs m_graph and looks at the samples. The remaining tests cover ranges, a subpicture
 * stream, types that must be refused and the settings interfaces.
 */
#include "filters/PlainFilters.h"

#include <zar9/filters/Classes.h>
#include <zar9/filters/Decoders.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

namespace {

constexpr CLSID kGeneral = CLSID_ZAR9GeneralDecoder;
constexpr CLSID kMpegVideo = "{1D137034-E075-428F-8A43-C0C73B7F6674}"_guid;
constexpr CLSID kMpegAudio = "{56AABF11-9BAA-43A4-8B31-793BF1D42BC1}"_guid;
constexpr CLSID kH264 = "{872BA198-578D-472D-B91A-A2CD7F0168C1}"_guid;
constexpr CLSID kDv = "{B1B77C00-C3E4-11CF-AF79-00AA00B67A42}"_guid;
constexpr CLSID kAc3 = "{A753A1EC-973E-4718-AF8E-A3F554D45C44}"_guid;
constexpr CLSID kAac = "{717CDBC7-BBE3-4580-B742-8E4A60E7C1B9}"_guid;

class Decoder : public testing::Test {
protected:
    // The tests count on 25 pictures a second, so the default length gives 10 pictures and 0.04
    // gives one.
    std::wstring MakeVideo(std::wstring_view name, const std::string& encoding, double seconds = 0.4)
    {
        return MakeClip(m_folder / name, encoding, {.seconds = seconds, .sampleRate = 0});
    }

    std::wstring MakeSound(std::wstring_view name, const std::string& encoding)
    {
        // The options follow the input and so apply to the output. With an empty encoding, the
        // file's extension decides the codec.
        Ffmpeg("-y -f lavfi -i sine=d=1:r=48000 " + encoding + " " + Quoted(m_folder / name));
        return m_folder / name;
    }

    /// Builds a new graph.
    ComPtr<PlainRenderer> Decode(const std::wstring& path, REFGUID major, REFCLSID decoder, REFGUID subtype = GUID_NULL)
    {
        // This destroys the graph of an earlier call first. The renderer from that call stays
        // valid through its own reference.
        m_graph.emplace();
        const Pin decoded = m_graph->Append(OutputOf(m_graph->AddSplitter(path), major), decoder);
        return Render(*m_graph, decoded, TypesLike(major, subtype));
    }

    ComPtr<PlainRenderer> DecodeSamples(const CMediaType& type, PlainSamples samples, REFCLSID decoder)
    {
        m_graph.emplace();
        return Render(*m_graph, m_graph->Append(Feed(*m_graph, type, std::move(samples)), decoder));
    }

    TempFolder m_folder;
    // Declared after the folder and so destroyed before it, which releases the filters before the
    // folder that holds their clips.
    std::optional<TestGraph> m_graph;
};

// Compares two buffers as 16-bit samples and stops at the end of the shorter one, so a caller must
// compare the sizes as well. An odd last byte is left out: with 5 bytes, only offsets 0 and 2 are
// read.
int LargestDifference(const std::string& first, const std::string& second)
{
    int largest = 0;
    for (size_t i = 0; i + 1 < std::min(first.size(), second.size()); i += 2) {
        // The bytes are copied because a char buffer need not be aligned for int16_t. The
        // subtraction is done in int, where even 32767 minus -32768 fits.
        int16_t values[2];
        std::memcpy(&values[0], &first[i], 2);
        std::memcpy(&values[1], &second[i], 2);
        largest = std::max(largest, std::abs(values[0] - values[1]));
    }
    return largest;
}

TEST_F(Decoder, DeliversEveryPictureAsYv12WithItsShapeAndInterlacing)
{
    constexpr DWORD kBottomFirst = AMINTERLACE_IsInterlaced;
    constexpr DWORD kTopFirst = AMINTERLACE_IsInterlaced | AMINTERLACE_Field1First;
    // The defaults describe a progressive picture whose aspect is its size in pixels, not reduced
    // to 4:3. Cases that set an aspect ratio of their own, or an odd size, state what they expect.
    const struct {
        const wchar_t* file;
        std::string encoding;
        CLSID decoder;
        std::pair<DWORD, DWORD> aspect = {320, 240};
        DWORD interlacing = 0;
    } cases[] = {
        {L"a.mpg", "-c:v mpeg2video -bf 2 -flags +ilme+ildct -top 1 -aspect 16:9", kMpegVideo, {16, 9}, kTopFirst},
        {L"b.mpg", "-c:v mpeg1video", "{FEB50740-7BEF-11CE-9BD9-0000E202599C}"_guid},
        {L"c.avi", "-c:v mjpeg -pix_fmt yuvj422p", "{301056D0-6DFF-11D2-9EEB-006008039E37}"_guid},
        {L"d.wmv", "-c:v wmv2", "{82D353DF-90BD-4382-8BC2-3F6192B76E34}"_guid},
        {L"e.avi", "-c:v mpeg4 -bf 2", "{4444BBA8-4D61-492B-B650-EE19B5E69821}"_guid},
        {L"f.flv", "-c:v flv", "{FE3AC0B3-EE36-49E7-9B11-952EF038FC20}"_guid},
        {L"g.mp4", "-c:v libx264 -pix_fmt yuv420p10le", kH264},
        {L"h.avi", "-c:v libx264 -pix_fmt yuvj420p", kH264},
        {L"i.avi", "-c:v dvvideo -s 720x576 -aspect 4:3 -pix_fmt yuv420p", kDv, {4, 3}, kBottomFirst},
        {L"j.avi", "-c:v rawvideo -pix_fmt yuv420p", kGeneral},
        {L"k.mkv", "-c:v ffv1 -vf scale=161:121:out_range=pc,setsar=1 -color_range pc", kGeneral, {161, 121}},
        {L"l.mov", "-c:v png -pix_fmt rgb24", kGeneral},
    };
    for (const auto& [file, encoding, decoder, aspect, interlacing] : cases) {
        SCOPED_TRACE(encoding);
        const std::wstring path = MakeVideo(file, encoding);
        const auto result = Decode(path, MEDIATYPE_Video, decoder);
        ASSERT_OK(m_graph->Run());

        const CMediaType type = result->Type();
        // The header lies in the format block of type, which is why type is a named copy that
        // lives as long.
        const VIDEOINFOHEADER2& header = *type.FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2);
        EXPECT_EQ(MEDIASUBTYPE_YV12, type.subtype);
        EXPECT_EQ(aspect, std::pair(header.dwPictAspectRatioX, header.dwPictAspectRatioY));
        // kTopFirst has both bits, so as a mask it tells progressive, bottom first and top first
        // apart and ignores the other flags.
        EXPECT_EQ(interlacing, header.dwInterlaceFlags & kTopFirst);
        // In units of 100 ns, this is 40 ms or 25 pictures a second.
        EXPECT_EQ(400'000, header.AvgTimePerFrame);
        EXPECT_GT(PsnrOfBytes(Yv12FromFfmpeg("-i " + Quoted(path)), result->Bytes()), 50);
        for (size_t i = 0; i < result->samples.size(); ++i)
            EXPECT_NEAR(double(i) / 25, result->samples[i].start, 1e-3);
    }
}

TEST_F(Decoder, DeliversBitmapsFromTheBottomUpInWholeWords)
{
    // A row of 162 pixels takes 486 bytes, which a bitmap pads to 488, a multiple of four. A width
    // such as 320 needs no padding and would not show a mistake.
    const std::wstring path = MakeVideo(L"a.avi", "-c:v mpeg4 -s 162x120", 0.04);
    const auto result = Decode(path, MEDIATYPE_Video, kGeneral, MEDIASUBTYPE_RGB24);
    ASSERT_OK(m_graph->Run());
    const std::string bitmapFile = Ffmpeg("-i " + Quoted(path) + " -c:v bmp -pix_fmt bgr24 -f image2pipe -");
    // The file header of 14 bytes and the info header of 40 come before the pixels. BMP rows are
    // stored from the bottom up with the same padding, so the rest compares directly.
    EXPECT_GT(PsnrOfBytes(bitmapFile.substr(54), result->Bytes()), 45);
}

TEST_F(Decoder, DeliversAllOfTheSoundAs16BitMonoOrStereo)
{
    const struct {
        const wchar_t* file;
        std::string encoding;
        CLSID decoder;
        int channels;
    } cases[] = {
        {L"a.mp3", "-c:a libmp3lame", kMpegAudio, 1},
        {L"b.ac3", "-ac 6 -c:a ac3", kAc3, 2},
        {L"c.m4a", "-ac 2 -c:a aac", kAac, 2},
        {L"d.vob", "-ac 2 -c:a pcm_dvd", "{A0669B00-1458-4A68-BD50-2C434653B412}"_guid, 2},
        {L"e.ogg", "-c:a libvorbis", "{02391F44-2767-4E6A-A484-9B47B506F3A4}"_guid, 1},
        {L"f.wma", "-c:a wmav2", "{2EEB4ADF-4578-4D10-BCA7-BB955F56320A}"_guid, 1},
        {L"g.wav", "-ar 8000 -c:a g726", "{6B2EBB90-ADAA-432D-90CE-DEEA62E05DAE}"_guid, 1},
        {L"h.wav", "-ac 6 -c:a pcm_s24le", kGeneral, 2},
        {L"i.wav", "-c:a pcm_f32le", kGeneral, 1},
        {L"j.wav", "-c:a pcm_mulaw", kGeneral, 1},
        {L"k.opus", "-c:a libopus", kGeneral, 1},
    };
    for (const auto& [file, encoding, decoder, channels] : cases) {
        SCOPED_TRACE(encoding);
        const std::wstring path = MakeSound(file, encoding);
        const auto result = Decode(path, MEDIATYPE_Audio, decoder);
        ASSERT_OK(m_graph->Run());

        // Ffmpeg mixes down to the same number of channels, so the clips with six are compared as
        // stereo.
        const std::string expected = Ffmpeg("-i " + Quoted(path) + " -ac " + std::to_string(channels) + " -f s16le -");
        EXPECT_EQ(channels, result->Type().FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx)->nChannels);
        // LargestDifference would not notice missing sound at the end, so the sizes have to match
        // too.
        EXPECT_EQ(expected.size(), result->Bytes().size());
        EXPECT_LE(LargestDifference(expected, result->Bytes()), 1);
    }
}

TEST_F(Decoder, KeepsThePicturesThatAreMostlyWithinTheRange)
{
    // Key frames are 25 pictures apart, so a range that starts at picture 15 needs the pictures
    // before it decoded but not delivered.
    const std::wstring path = MakeVideo(L"a.mp4", "-c:v libx264 -g 25 -bf 2", 2);
    const auto result = Decode(path, MEDIATYPE_Video, kH264);
    // Each picture lasts 0.04 s. Picture 15 covers 0.60 to 0.64: a start at 0.61 leaves 0.03 s of
    // it and keeps it, a start at 0.63 leaves 0.01 s and drops it. The end works alike: at 1.41
    // picture 35 is dropped, at 1.43 it is kept, so each range holds 20 pictures. One graph serves
    // all the ranges.
    for (const auto& [start, first] : {std::pair{0.6, 15}, {0.61, 15}, {0.63, 16}, {1.0, 25}}) {
        SCOPED_TRACE(start);
        ASSERT_OK(m_graph->SetRange(start, start + 0.8));
        ASSERT_OK(m_graph->Run());
        const std::string trim = FormatText("trim=start_frame=%d:end_frame=%d", first, first + 20);
        EXPECT_EQ(100, PsnrOfBytes(Yv12FromFfmpeg("-i " + Quoted(path), trim), result->Bytes()));
        // This allows 0 to 0.01 s. Picture 16 starts 0.01 s into the range from 0.63, while
        // picture 15, which begins before 0.61, must not get a negative time.
        EXPECT_NEAR(0.005, result->samples.at(0).start, 0.0051);
    }
}

TEST_F(Decoder, CutsSoundToTheSample)
{
    const std::wstring path = MakeSound(L"a.flac", "");
    const auto result = Decode(path, MEDIATYPE_Audio, kGeneral);
    // The end is exclusive, as in atrim, so 20'988 samples are expected. FLAC is lossless, which
    // allows a strict comparison.
    ASSERT_OK(m_graph->SetRange(12'345 / 48'000., 33'333 / 48'000.));
    ASSERT_OK(m_graph->Run());
    const std::string trim = " -af atrim=start_sample=12345:end_sample=33333 -f s16le -";
    EXPECT_EQ(100, PsnrOfBytes(Ffmpeg("-i " + Quoted(path) + trim), result->Bytes()));
}

TEST_F(Decoder, ReframesAByteStreamAndHidesAChangeOfSize)
{
    const std::wstring first = MakeVideo(L"a.m2v", "-c:v mpeg2video -flags +low_delay");
    const std::wstring second = MakeVideo(L"b.m2v", "-c:v mpeg2video -flags +low_delay -s 176x144");
    const std::string stream = ReadWholeFile(first) + ReadWholeFile(second);
    PlainSamples pieces;
    // The cuts ignore where pictures begin, so the decoder has to find the boundaries itself. The
    // last piece may be shorter.
    for (size_t offset = 0; offset < stream.size(); offset += 2000)
        pieces.push_back({stream.substr(offset, 2000)});

    const auto result = DecodeSamples(FakeVideoType(MEDIASUBTYPE_MPEG2_VIDEO), pieces, kMpegVideo);
    ASSERT_OK(m_graph->Run());
    // The output keeps the size of the first clip, so the pictures of the second are expected
    // scaled up to it.
    const std::string expected =
        Yv12FromFfmpeg("-i " + Quoted(first)) + Yv12FromFfmpeg("-i " + Quoted(second), "scale=320:240");
    EXPECT_GT(PsnrOfBytes(expected, result->Bytes()), 50);
    // Two clips of 0.4 s: the times run on across the change of size.
    EXPECT_NEAR(0.8, result->samples.back().stop, 1e-6);
}

TEST_F(Decoder, SkipsDamagedPacketsButFailsWhenThereIsNothingElse)
{
    const CMediaType type = FakeVideoType(SubtypeFromFourCC("MJPG"));
    const PlainSample good = {ReadWholeFile(MakeVideo(L"a.mjpeg", "", 0.04))};
    const PlainSample bad = {std::string(500, 'x')};

    // Damage comes first, in the middle, twice in a row and last; the two good packets must still
    // give two pictures.
    const auto result = DecodeSamples(type, {bad, good, bad, bad, good, bad}, kGeneral);
    EXPECT_OK(m_graph->Run());
    EXPECT_EQ(2u, result->samples.size());

    // The call replaces m_graph, so the next line runs the new graph. The renderer is not needed.
    DecodeSamples(type, {bad, bad}, kGeneral);
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), m_graph->Run());
}

TEST_F(Decoder, BlendsASubpictureInWhileItIsOnShow)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length; as a plain C string it would end at the
    // first zero byte.
    const std::string box = "\x00\x26\x00\x08"             // Its size, and where the commands begin.
                            "\x00\x01\x00\x01"             // Two lines of colour 1, which serve both fields.
                            "\x00\x00\x00\x20"             // At once:
                            "\x03\x00\x10\x04\x00\xF0"     // colour 1 is opaque,
                            "\x05\x01\x00\x4F\x01\x00\x13" // from (16, 16) to (79, 19),
                            "\x06\x00\x04\x00\x04\x01\xFF" // show it.
                            "\x00\x0D\x00\x20\x02\xFF"s;   // After 0.15 s: hide it.
    Ffmpeg("-f lavfi -i color=black:320x240:d=0.4 -c:v mpeg2video " + Quoted(m_folder / L"a.m2v"));
    const auto video = Make<PlainSource>(FakeVideoType(MEDIASUBTYPE_MPEG2_VIDEO),
                                         PlainSamples{{ReadWholeFile(m_folder / L"a.m2v"), 0, 0.04}});
    const auto subpictures =
        Make<PlainSource>(FakeVideoType(MEDIASUBTYPE_DVD_SUBPICTURE), PlainSamples{{box, 0.1, 0.25}});
    // The video source waits until the subpicture has been sent, otherwise the pictures could be
    // decoded before the box arrives. The promise is declared before the graph and so outlives it.
    // This graph can run only once, as a second set_value would throw.
    std::promise<void> sent;
    subpictures->afterSamples = [&] { sent.set_value(); };
    // The future is shared because std::function needs a callable that can be copied. The time
    // limit keeps a subpicture that is never sent from hanging the test.
    video->beforeSamples = [done = sent.get_future().share()] { done.wait_for(std::chrono::minutes(1)); };

    TestGraph graph;
    const Filter decoder = graph.Add(kMpegVideo);
    graph.Add(video);
    graph.Add(subpictures);
    const auto result = Render(graph, graph.Append(video->Output(), decoder));
    ASSERT_OK(graph.Connect(subpictures->Output(), decoder));
    ASSERT_OK(graph.Run());

    std::vector<int> brightPixels;
    // The first 320 * 240 bytes of a YV12 picture are its luma. Taking them as uint8_t keeps
    // values above 127 from turning negative where char is signed.
    for (const PlainSample& picture : result->samples)
        brightPixels.push_back(
            int(std::ranges::count_if(picture.bytes.substr(0, 320 * 240), [](uint8_t y) { return y > 64; })));
    // The box is 64 pixels wide and 4 high, hence 256. It shows from 0.1 s to about 0.25 s, which
    // takes in the pictures at 0.12, 0.16, 0.20 and 0.24 s.
    EXPECT_EQ((std::vector{0, 0, 0, 256, 256, 256, 256, 0, 0, 0}), brightPixels);
}

TEST_F(Decoder, RefusesWhatItCannotDecode)
{
    // Besides an unknown code, these are known codes with zeros or no format block in the type,
    // and sound offered to a video decoder.
    const std::pair<CLSID, CMediaType> cases[] = {
        {kGeneral, FakeVideoType(SubtypeFromFourCC("????"))},
        {kGeneral, FakeVideoType(SubtypeFromFourCC("H264"), 0, 0)},
        {kGeneral, FakeAudioType(WAVE_FORMAT_MPEGLAYER3, 0, 0)},
        {kGeneral, CMediaType(MEDIATYPE_Video, SubtypeFromFourCC("H264"))},
        {kH264, FakeAudioType(WAVE_FORMAT_MPEGLAYER3)},
    };
    for (const auto& [decoder, type] : cases) {
        TestGraph graph;
        // The refusal has to come on connecting, so no samples are supplied and the graph is not
        // run.
        EXPECT_TRUE(FAILED(graph.Connect(Feed(graph, type, {}), graph.Add(decoder))));
    }
}

TEST_F(Decoder, AnswersTheEnginesSettings)
{
    TestGraph graph;
    EXPECT_OK(graph.Add(kDv).TryAs<IIPDVDec>()->put_IPDisplay(DVRESOLUTION_FULL));
    EXPECT_OK(graph.Add(kAac).TryAs<IZAR9AacDecoderSettings>()->SetStereoDownmix(1));
    // S_FALSE counts as success, so a check for success alone would not tell it from S_OK.
    EXPECT_HR(S_FALSE, graph.Add(kAc3).TryAs<IZAR9Ac3DecoderSettings>()->SetGain(6));
}

} // namespace
