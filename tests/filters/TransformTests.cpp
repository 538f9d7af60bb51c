/*
 * Runs filters on samples made in memory and compares what reaches a renderer with FFmpeg's result
 * for the same input, or with a string that has one letter per sample. In Transform, a test calls
 * Insert, changes the settings of the filter it gets back and then calls Result, which connects
 * the renderer and runs the graph. Stages instead keeps one graph with two filters in a row, and
 * its tests stop, flush or fail it while it streams.
 */
#include "filters/PlainFilters.h"

#include <zar9/filters/Transforms.h>

#include <algorithm>
#include <cmath>
#include <future>

namespace {

constexpr CLSID kRateCorrector = "{40639AF9-5E14-4B33-AF60-E895AA26554E}"_guid;
constexpr CLSID kProcessor = "{36CDCBAE-918B-4F8F-B239-E57BD73DC9EC}"_guid;
constexpr CLSID kAudioTransformation = "{32742DA4-D60B-434F-ABB6-C043425BADDE}"_guid;
constexpr CLSID kEnhancer = "{7B0E4659-7969-4177-B36D-39B5D6394CF0}"_guid;
constexpr CLSID kRotator = "{F8C1658A-ADB0-4152-9BBE-C8C59FE9D69B}"_guid;
constexpr CLSID kVideo3D = "{F8C1658A-ABC1-4152-9BBE-C8C59FE9D69B}"_guid;
constexpr CLSID kStabiliser = "{A61FB15D-17F9-4CA8-9D39-168E2AD2696D}"_guid;
constexpr CLSID kDeinterlacer = "{6998F0F6-7903-493A-A18D-7FA1695EECAA}"_guid;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// At testsrc2's default of 25 pictures a second, 0.4 s makes the 10 that Pictures cuts by default.
// The size repeats kWidth and kHeight and has to change with them.
const std::string kPattern = "-f lavfi -i testsrc2=s=320x240:d=0.4";

// The type must hold a VIDEOINFOHEADER2. Tests also write through the reference to change a type
// before it goes to the source.
VIDEOINFOHEADER2& HeaderOf(CMediaType& type)
{
    return *type.FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2);
}

CMediaType Yv12Type(int width = kWidth, int height = kHeight)
{
    return FakeVideoType(MEDIASUBTYPE_YV12, width, height);
}

/// Cuts the bytes into pictures at 25 a second.
PlainSamples Pictures(const std::string& bytes, size_t count = 10)
{
    PlainSamples pictures;
    // The count must match what the bytes hold, as they are simply divided: ten 320x240 YV12
    // pictures are 1,152,000 bytes, so each gets 115,200. The last one starts at 9 / 25 = 0.36 s.
    for (size_t i = 0, size = bytes.size() / count; i < count; ++i)
        pictures.push_back({bytes.substr(i * size, size), double(i) / 25, double(i + 1) / 25});
    return pictures;
}

/// A graph with one filter between a source and a renderer.
class Transform : public testing::Test {
protected:
    // Connects the input and leaves the output open, so the filter can still be configured before
    // its output type is agreed on. The result is null if the filter lacks the interface.
    template <class Settings = IBaseFilter>
    ComPtr<Settings> Insert(REFCLSID clsid, const CMediaType& type, PlainSamples samples)
    {
        // Replaces the graph of an earlier call, which lets a test insert one filter after another
        // in a loop.
        m_graph.emplace();
        const Filter filter = m_graph->Add(clsid);
        m_output = m_graph->Append(Feed(*m_graph, type, std::move(samples)), filter);
        return filter.TryAs<Settings>();
    }

    // Connects the renderer only now, so that the settings made since Insert count when the output
    // type is chosen. A failed run is recorded, but the renderer is still returned.
    ComPtr<PlainRenderer> Result()
    {
        const auto renderer = Render(*m_graph, m_output);
        EXPECT_OK(m_graph->Run());
        return renderer;
    }

private:
    std::optional<TestGraph> m_graph;
    Pin m_output;
};

// Each tick must show the picture whose time covers it. When halving, tick 2 lies at 0.0667 s,
// just before e starts at 0.067 s, and e is still expected. With the late start, a fills ticks 0
// to 2 from the beginning, b lasts over the gap through tick 5, and c has tick 6.
TEST_F(Transform, RateCorrectorShowsThePictureThatBelongsToEachTick)
{
    const struct {
        const char* what;
        std::vector<double> times; ///< Of pictures a, b, c ..., and last of the end.
        double rate;
        std::string expected;
    } cases[] = {
        {"doubling", {0, 0.1, 0.2, 0.3}, 20, "aabbcc"},
        {"halving, with times rounded to milliseconds", {0, .017, .033, .05, .067, .083, .1}, 30, "ace"},
        {"a late start and a gap", {0.2, 0.3, 0.6, 0.7}, 10, "aaabbbc"},
        {"less than one tick", {0, 0.04}, 1, "a"},
        {"a damaged timestamp", {0, 0.1, 90'000, 0.3, 0.4}, 10, "abcd"},
    };
    for (const auto& [what, times, rate, expected] : cases) {
        SCOPED_TRACE(what);
        PlainSamples pictures;
        for (size_t i = 0; i + 1 < times.size(); ++i) {
            // The cap leaves a real gap where times jump: b runs from 0.3 to 0.4 s though c starts
            // at 0.6 s. With the absolute value it also gives the pictures around the damaged
            // timestamp a normal length.
            const double duration = std::min(std::abs(times[i + 1] - times[i]), 0.1);
            // One letter fills all 384 bytes of a picture, so its first byte is enough to
            // recognise it.
            pictures.push_back({std::string(16 * 16 * 3 / 2, char('a' + i)), times[i], times[i] + duration});
        }
        ASSERT_OK(Insert<IZAR9FrameRateCorrector>(kRateCorrector, Yv12Type(16, 16), pictures)->SetFrameRate(rate));

        const auto result = Result();
        std::string shown;
        for (const PlainSample& picture : result->samples) {
            // The number of letters so far is the tick of this picture, so output times must be
            // evenly spaced from zero.
            EXPECT_NEAR(double(shown.size()) / rate, picture.start, 1e-6);
            shown += picture.bytes[0];
        }
        EXPECT_EQ(expected, shown);
        CMediaType type = result->Type();
        EXPECT_NEAR(1e7 / rate, double(HeaderOf(type).AvgTimePerFrame), 1);
    }
}

// The bars follow from the shape of the display, not from the pixel count: 4:3 on a 16:9 display
// of 320x240 covers 3/4 of the width, 240 columns, with 40 on either side. At 427x241 a 16:9
// picture would be 240.2 rows high, and less than a row of difference must not cause a bar.
// StretchBorders keeps the middle 192 columns and widens 64 on each side to 144, which makes 480.
TEST_F(Transform, ProcessorKeepsThePicturesShapeWhereTheModeMeansThat)
{
    using enum VideoResizeMode;
    using enum VideoDisplayAspect;
    const struct {
        bool isSourceWide;
        VideoResizeMode mode;
        std::pair<LONG, LONG> size;
        VideoDisplayAspect display;
        double aspect;
        std::string reference;
    } cases[] = {
        {false, Stretch, {200, 200}, SquarePixels, 1, "scale=200:200"},
        {false, Letterbox, {160, 160}, SquarePixels, 1, "scale=160:120,pad=160:160:0:20"},
        {false, Cut, {160, 160}, SquarePixels, 1, "crop=240:240,scale=160:160"},
        {false, Letterbox, {352, 288}, Standard, 4 / 3., "scale=352:288"},
        {false, Letterbox, {320, 240}, Wide, 16 / 9., "scale=240:240,pad=320:240:40:0"},
        {true, Letterbox, {427, 241}, SquarePixels, 427 / 241., "scale=427:241"},
        {true, Letterbox, {320, 240}, Standard, 4 / 3., "scale=320:180,pad=320:240:0:30"},
        {true, Cut, {320, 240}, SquarePixels, 4 / 3., "crop=240:240,scale=320:240"},
        {false,
         StretchBorders,
         {480, 240},
         SquarePixels,
         2,
         "split=3[a][b][c];[a]crop=64:240:0:0,scale=144:240[l];[b]crop=192:240[m];"
         "[c]crop=64:240:256:0,scale=144:240[r];[l][m][r]hstack=3"},
    };
    const PlainSamples pictures = Pictures(Yv12FromFfmpeg(kPattern));
    for (const auto& [isSourceWide, mode, size, display, aspect, reference] : cases) {
        SCOPED_TRACE(reference);
        CMediaType type = Yv12Type();
        // Changes the declared shape alone. The pixels stay 320x240, so one set of pictures serves
        // both kinds of source.
        HeaderOf(type).dwPictAspectRatioX = isSourceWide ? 16 : kWidth;
        HeaderOf(type).dwPictAspectRatioY = isSourceWide ? 9 : kHeight;
        const auto settings = Insert<IZAR9VideoProcessorSettings>(kProcessor, type, pictures);
        ASSERT_OK(settings->SetResizeMode(mode));
        ASSERT_OK(settings->SetOutputSize(size.first, size.second));
        ASSERT_OK(settings.TryAs<IZAR9VideoProcessorDisplay>()->SetDisplayAspect(display));

        const auto result = Result();
        // A bound instead of equality leaves room for small rounding differences between the two
        // scalers.
        EXPECT_GT(PsnrOfBytes(Yv12FromFfmpeg(kPattern, reference), result->Bytes()), 45);
        type = result->Type();
        EXPECT_NEAR(aspect, double(HeaderOf(type).dwPictAspectRatioX) / HeaderOf(type).dwPictAspectRatioY, 1e-3);
    }
}

// RGB with a positive height is stored from the bottom row up, hence the vflip for the input. The
// reference stays upright, so a picture left upside down would miss the bound. Method 3 is
// compared with nearest neighbour scaling.
TEST_F(Transform, ProcessorTakesBottomUpRgbAndScalesByTheChosenMethod)
{
    const std::string rgb = "format=rgb24,scale=322:240";
    CMediaType type = FakeVideoType(MEDIASUBTYPE_RGB32, 322, 240);
    const std::string bytes = Ffmpeg(kPattern + " -vf " + rgb + ",vflip -pix_fmt bgra -f rawvideo -");
    const auto settings = Insert<IZAR9VideoProcessorSettings>(kProcessor, type, Pictures(bytes));
    EXPECT_HR(E_INVALIDARG, settings->SetOutputSize(0, 0));
    EXPECT_HR(E_INVALIDARG, settings->SetImageEnhancement(11));
    ASSERT_OK(settings->SetOutputSize(644, 480));
    ASSERT_OK(settings->SetImageEnhancement(3));
    EXPECT_GT(PsnrOfBytes(Yv12FromFfmpeg(kPattern, rgb + ",format=bgra,scale=644:480:flags=neighbor,format=yuv420p"),
                          Result()->Bytes()),
              45);
}

TEST_F(Transform, LargePicturesComeOutOfSeveralThreadsAsOutOfOne)
{
    // The reference is filtered in one thread. At 25 pictures a second, 0.12 s makes 3 pictures,
    // the count passed to Pictures.
    const std::string large = "-filter_threads 1 -f lavfi -i testsrc2=s=1920x1080:d=0.12";
    const PlainSamples pictures = Pictures(Yv12FromFfmpeg(large), 3);
    using enum VideoResizeMode;
    const struct {
        VideoResizeMode mode;
        std::pair<LONG, LONG> size;
        std::string reference;
    } cases[] = {
        {Stretch, {1280, 720}, "scale=1280:720:flags=bicubic"},
        {Stretch, {720, 576}, "scale=720:576:flags=bicubic"},
        {Letterbox, {1280, 1024}, "scale=1280:720:flags=bicubic,pad=1280:1024:0:152"},
    };
    for (const auto& [mode, size, reference] : cases) {
        SCOPED_TRACE(reference);
        const auto settings = Insert<IZAR9VideoProcessorSettings>(kProcessor, Yv12Type(1920, 1080), pictures);
        ASSERT_OK(settings->SetResizeMode(mode));
        ASSERT_OK(settings->SetOutputSize(size.first, size.second));
        ASSERT_OK(settings.TryAs<IZAR9VideoProcessorDisplay>()->SetDisplayAspect(VideoDisplayAspect::SquarePixels));
        // Demands exactly 100 where the smaller pictures need only pass a bound, so a seam between
        // the parts of two threads would show.
        EXPECT_EQ(100, PsnrOfBytes(Yv12FromFfmpeg(large, reference), Result()->Bytes()));
    }

    const std::string rgb = Ffmpeg(large + " -vf vflip -pix_fmt bgra -f rawvideo -");
    // No size or method is set, so this covers the plain conversion from RGB at the size of the
    // source.
    Insert(kProcessor, FakeVideoType(MEDIASUBTYPE_RGB32, 1920, 1080), Pictures(rgb, 3));
    EXPECT_EQ(100, PsnrOfBytes(Yv12FromFfmpeg(large, "format=bgra,scale=flags=bicubic"), Result()->Bytes()));

    CMediaType fields = Yv12Type(1920, 1080);
    // Interlaced without the flag for field 1 first means that the bottom field comes first, as
    // parity=bff does in the reference.
    HeaderOf(fields).dwInterlaceFlags = AMINTERLACE_IsInterlaced;
    Insert(kDeinterlacer, fields, pictures);
    EXPECT_EQ(100, PsnrOfBytes(Yv12FromFfmpeg(large, "yadif=parity=bff"), Result()->Bytes()));
}

TEST_F(Transform, DeinterlacerFollowsTheFieldOrderOfTheType)
{
    // Weaves 20 pictures at 50 a second into 10 at 25, with the lower field from the earlier one
    // of each pair.
    const std::string fields = "-f lavfi -i testsrc2=s=320x240:d=0.4:r=50,tinterlace=interleave_bottom";
    CMediaType type = Yv12Type();
    HeaderOf(type).dwInterlaceFlags = AMINTERLACE_IsInterlaced;
    Insert(kDeinterlacer, type, Pictures(Yv12FromFfmpeg(fields)));

    const auto result = Result();
    EXPECT_EQ(100, PsnrOfBytes(Yv12FromFfmpeg(fields, "yadif=parity=bff"), result->Bytes()));
    // The tenth picture starts at 9 / 25 s, so one picture comes out for each that goes in, not
    // one per field.
    EXPECT_NEAR(0.36, result->samples.back().start, 1e-6);
    type = result->Type();
    EXPECT_EQ(0u, HeaderOf(type).dwInterlaceFlags);
}

// A quarter turn makes 320x240 into 240x320. Without filling it shrinks to 180x240 and gets bars
// of (320 - 180) / 2 = 70 columns. With filling, 240x180 is cut from it and enlarged to the frame.
// A half turn keeps the shape, so filling changes nothing there.
TEST_F(Transform, RotatorTurnsClockwiseWithinTheFrame)
{
    const struct {
        LONG turns;
        LONG fill;
        std::string reference;
    } cases[] = {
        {0, 0, "null"},
        {1, 0, "transpose=clock,scale=180:240,pad=320:240:70:0"},
        {2, 1, "rotate=PI"},
        {3, 1, "transpose=cclock,crop=240:180,scale=320:240"},
    };
    for (const auto& [turns, fill, reference] : cases) {
        const auto rotator = Insert<IZAR9VideoRotateControl>(kRotator, Yv12Type(), Pictures(Yv12FromFfmpeg(kPattern)));
        rotator->SetRotationMode(turns);
        rotator->SetFillMode(fill);
        EXPECT_GT(PsnrOfBytes(Yv12FromFfmpeg(kPattern, reference), Result()->Bytes()), 40) << reference;
    }
}

TEST_F(Transform, EnhancerWidensTheRangeOfADullPictureByItsStrength)
{
    const PlainSamples dull = Pictures(Yv12FromFfmpeg(kPattern, "eq=contrast=0.3:saturation=0.3"));
    const auto lumaRange = [&](DWORD strength, DWORD flags) {
        Insert<IZAR9VideoEnhancerControl>(kEnhancer, Yv12Type(), dull)->SetEnhancement(strength, flags, 0, 0, 0, 0);
        // Luma comes first in YV12, one byte per pixel. Asking for sample 9 throws if fewer than
        // ten pictures came out.
        const std::string luma = Result()->samples.at(9).bytes.substr(0, kWidth * kHeight);
        // Compares as unsigned bytes, because a signed char would put luma above 127 below black.
        const auto [darkest, lightest] = std::ranges::minmax(std::vector<uint8_t>(luma.begin(), luma.end()));
        return lightest - darkest;
    };
    EXPECT_LT(lumaRange(0, 0x30), lumaRange(100, 0x10));
    EXPECT_LT(lumaRange(100, 0x10) + 30, lumaRange(100, 0x30));
}

TEST_F(Transform, Video3DShowsOneEyeAnEarlierPicture)
{
    constexpr size_t kLuma = kWidth * kHeight;
    // V follows luma in YV12 as 160x120 bytes. Half of that plane, 9600 bytes, leads to row 60,
    // and 80 more to its middle column.
    constexpr size_t kMiddleOfRedChroma = kLuma + kLuma / 8 + kWidth / 4;
    // Everything is colourless and only picture 3 is bright, so a tint can come only from the two
    // eyes seeing different pictures.
    PlainSamples grey = Pictures(std::string(10 * kLuma * 3 / 2, char(128)));
    grey[3].bytes.replace(0, kLuma, kLuma, char(235));

    for (const bool flip : {false, true}) {
        const auto settings = Insert<IZAR9Video3DControl>(kVideo3D, Yv12Type(), grey);
        settings->SetFrameOffset(2);
        settings->SetFlip(flip);
        std::string tints;
        // Holding the renderer in the loop's own initialiser keeps its samples alive while they
        // are walked.
        for (const auto result = Result(); const PlainSample& picture : result->samples) {
            EXPECT_NEAR(double(tints.size()) / 25, picture.start, 1e-6);
            const int red = uint8_t(picture.bytes[kMiddleOfRedChroma]) - 128;
            tints += red > 20 ? 'R' : red < -20 ? 'C' : '.';
        }
        // With an offset of 2, the eyes differ at picture 3, where one still sees picture 1, and
        // at picture 5, where that one sees picture 3. Flipping swaps the eyes and with them the
        // two tints.
        EXPECT_EQ(flip ? "...C.R...." : "...R.C....", tints);
    }
}

TEST_F(Transform, StabiliserCalmsAShakingPicture)
{
    // One still of random blocks repeated to 20 pictures. The crop then moves 6 columns right and
    // 4 rows up in every odd picture, so the shaking is the sole difference between neighbours.
    const std::string scene =
        "-f lavfi -i nullsrc=s=60x50:d=0.04,geq=random\\(1\\)*255:128:128,scale=360:300,loop=19:1";
    const PlainSamples shaking = Pictures(Yv12FromFfmpeg(scene, "crop=320:240:20+6*mod(n\\,2):20-4*mod(n\\,2)"), 20);
    Insert(kStabiliser, Yv12Type(), shaking);

    const auto result = Result();
    ASSERT_EQ(shaking.size(), result->samples.size());
    // Neighbours that resemble each other more have moved less. 6 dB more means about a quarter of
    // the mean squared error. The last pair is taken, when the filter has seen the most pictures.
    EXPECT_GT(PsnrOfBytes(result->samples[18].bytes, result->samples[19].bytes),
              PsnrOfBytes(shaking[18].bytes, shaking[19].bytes) + 6);
}

TEST_F(Transform, EffectsKeepAnOddSize)
{
    // Chroma planes of an odd size round up: 161x121 has two of 81x61, so a picture is 19,481 +
    // 9,882 = 29,363 bytes. An effect that rounds down would change the total.
    const PlainSamples pictures = Pictures(Yv12FromFfmpeg(kPattern, "scale=161:121"));
    for (const CLSID& clsid : {kDeinterlacer, kEnhancer, kRotator, kVideo3D, kStabiliser}) {
        SCOPED_TRACE(testing::PrintToString(clsid));
        // Insert puts each filter into the graph, but gives null here for those without the
        // rotation interface, so just the rotator is turned.
        if (const auto rotator = Insert<IZAR9VideoRotateControl>(clsid, Yv12Type(161, 121), pictures))
            rotator->SetRotationMode(1);
        EXPECT_EQ(pictures.size() * pictures[0].bytes.size(), Result()->Bytes().size());
    }
}

TEST_F(Transform, ProcessorTakesNoPicturesWhoseRowsArePaddedOtherwise)
{
    TestGraph graph;
    const Pin input = PinsOf(*graph.Add(kProcessor), PINDIR_INPUT).at(0);
    CMediaType picture = Yv12Type(321, 243);
    // Rows without padding: 321 bytes of luma and 161 for each chroma plane, whose 243 rows halve
    // to 122. Only the image size tells this layout from the padded one below, which has the same
    // width and height.
    HeaderOf(picture).bmiHeader.biSizeImage = 321 * 243 + 2 * 161 * 122;
    EXPECT_OK(input->QueryAccept(&picture));
    // As Wine's decoding splitter lays them out, in rows of whole 32-bit words.
    HeaderOf(picture).bmiHeader.biSizeImage = 324 * 243 + 2 * 164 * 122;
    EXPECT_HR(S_FALSE, input->QueryAccept(&picture));
}

TEST_F(Transform, AudioStaysOnItsTimestampsAndOtherwiseBitExact)
{
    // A letter is 0.1 s of a level of its own, and a point is as much silence.
    const auto sound = [](std::string_view letters) {
        std::string bytes;
        // 800 samples of 16 bits at 8000 Hz are 0.1 s. Both bytes of a sample are the letter, so
        // each letter is a constant level.
        for (const char letter : letters)
            bytes.append(800 * 2, letter == '.' ? '\0' : letter);
        return bytes;
    };
    const struct {
        const char* what;
        double times[3]; ///< Of "ab", "cd" and "ef".
        std::string_view expected;
    } cases[] = {
        {"rounded timestamps", {0, 0.21, 0.39}, "abcdef"},
        {"a late start", {0.1, 0.3, 0.5}, ".abcdef"},
        {"an early start", {-0.1, 0.1, 0.3}, "bcdef"},
        {"a gap", {0, 0.4, 0.6}, "ab..cdef"},
        {"an overlap", {0, 0.1, 0.3}, "abdef"},
        {"a damaged timestamp", {0, 90'000, 0.4}, "abcdef"},
    };
    const CMediaType type = FakeAudioType(WAVE_FORMAT_PCM, 1, 8000);
    for (const auto& [what, times, expected] : cases) {
        PlainSamples samples;
        for (size_t i = 0; i < 3; ++i)
            samples.push_back({sound(std::string_view("abcdef").substr(2 * i, 2)), times[i], times[i] + 0.2});
        // The output type equals the input type, so no conversion can alter the samples and the
        // bytes can be compared directly.
        ASSERT_OK(Insert<IZAR9AudioTransformation>(kAudioTransformation, type, samples)->SetOutputType(&type));
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
        EXPECT_TRUE(sound(expected) == Result()->Bytes()) << what;
    }
}

TEST_F(Transform, AudioIsResampledAndMixedToItsLastSample)
{
    const std::string tone = "-f lavfi -i sine=d=1:r=44100 -af aformat=s16:44100:stereo";
    const auto settings =
        Insert<IZAR9AudioTransformation>(kAudioTransformation, FakeAudioType(), {{Ffmpeg(tone + " -f s16le -"), 0, 1}});
    const CMediaType noRate = FakeAudioType(WAVE_FORMAT_PCM, 1, 0);
    const CMediaType target = FakeAudioType(WAVE_FORMAT_PCM, 1, 8000);
    // A rate of zero is refused, and the filter must still take a valid type afterwards.
    EXPECT_HR(VFW_E_TYPE_NOT_ACCEPTED, settings->SetOutputType(&noRate));
    ASSERT_OK(settings->SetOutputType(&target));

    const auto result = Result();
    EXPECT_TRUE(target == result->Type());
    // The reference contains the whole second, including the end that a resampler releases only
    // once it is told that no more input follows.
    EXPECT_EQ(100, PsnrOfBytes(Ffmpeg(tone + " -ar 8000 -ac 1 -f s16le -"), result->Bytes()));
}

/// More pictures than the queues of two threaded stages hold.
class Stages : public testing::Test {
protected:
    static constexpr size_t kCount = 400;

    // The order of these members matters, as they are initialised from top to bottom: the source
    // has to be in the graph before the renderer's initialiser connects the chain. m_added is
    // there for that step alone.
    TestGraph m_graph;
    const ComPtr<PlainSource> m_source =
        Make<PlainSource>(Yv12Type(16, 16), Pictures(std::string(kCount * 16 * 16 * 3 / 2, 'x'), kCount));
    const Filter m_added = m_graph.Add(m_source);
    const ComPtr<PlainRenderer> m_renderer =
        Render(m_graph, m_graph.Append(m_graph.Append(m_source->Output(), kDeinterlacer), kProcessor));
};

TEST_F(Stages, StartAfreshAfterAStopAtAnyMoment)
{
    // Stops at pictures 1, 58, 115 and so on to 343, seven times, to catch the stages with their
    // queues filled to different degrees.
    for (size_t moment = 1; moment < kCount; moment += 57) {
        std::promise<void> reached;
        m_renderer->onSample = [&] {
            if (m_renderer->samples.size() == moment)
                reached.set_value();
            return S_OK;
        };
        // Run may return S_FALSE while filters are still starting, so success is all that is asked
        // for.
        ASSERT_TRUE(SUCCEEDED(m_graph.As<IMediaControl>()->Run()));
        reached.get_future().wait();
        // Has to come before the end of the loop body, since the callback refers to a promise that
        // is destroyed there.
        ASSERT_OK(m_graph.As<IMediaControl>()->Stop());
    }
    // Replaces the last callback, whose promise no longer exists, before the graph runs again. The
    // full count then shows that nothing was lost or left over from the stopped runs.
    m_renderer->onSample = [] { return S_OK; };
    ASSERT_OK(m_graph.Run());
    EXPECT_EQ(kCount, m_renderer->samples.size());
}

TEST_F(Stages, ForgetWhatPrecedesAFlush)
{
    // Keeps the first run from ending by itself, so the graph is still running when the flush
    // comes.
    m_source->sendsEnd = false;
    ASSERT_TRUE(SUCCEEDED(m_graph.As<IMediaControl>()->Run()));
    m_source->Flush();
    ASSERT_OK(m_graph.Run());
    // One full set: pictures from before the flush must not be added to it.
    EXPECT_EQ(kCount, m_renderer->samples.size());
}

TEST_F(Stages, AbortTheGraphWithTheFailureOfAPinDownstream)
{
    // The renderer refuses its first picture behind two threaded stages. The code must come back
    // unchanged through the graph's abort event, and no second picture may be delivered.
    m_renderer->onSample = [] { return E_ACCESSDENIED; };
    EXPECT_HR(E_ACCESSDENIED, m_graph.Run());
    EXPECT_EQ(1u, m_renderer->samples.size());
}

} // namespace
