/*
 * Loads generated DVD and audio CD images into DirectShow graphs and checks what the source
 * filters report, play and refuse. A Disc wraps one graph with its source: Select stages a title
 * and perhaps a chapter and commits them, and the tests then render the output pins, set a range,
 * run the graph and measure the samples. Titles and chapters count from zero. Flashes, beeps and
 * raw bytes in the rendered samples show whether the right stretch of the disc arrived.
 */
#include "filters/Played.h"
#include "support/media/Discs.h"

#include <zar9/filters/Sources.h>

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using namespace test_dvd;
using testing::DoubleNear;
using testing::ElementsAre;

constexpr CLSID kSubpictureDecoder = "{1D137034-E075-428F-8A43-C0C73B7F6674}"_guid;
// Stands for no chapter: Select then skips SelectChapter, and Seconds asks for the length of the
// title instead of a chapter.
constexpr LONG kWholeTitle = -1;

/// A disc source and its two interfaces.
struct Disc {
    Disc(REFCLSID clsid, const std::wstring& path) : source(graph.AddSource(clsid, path)) {}

    // Stops at the first call that fails and returns its code, so Commit runs only after each
    // selection was accepted. The refusal tests compare that code directly.
    HRESULT Select(LONG title, LONG chapter = kWholeTitle) const
    {
        RETURN_IF_FAILED(control->SelectTitle(title));
        if (chapter != kWholeTitle)
            RETURN_IF_FAILED(control->SelectChapter(title, chapter));
        return control->Commit();
    }

    double Seconds(LONG title, LONG chapter = kWholeTitle) const
    {
        // Stays zero if the query fails, so the caller gets 0 seconds beside the recorded failure.
        LONGLONG duration = 0;
        EXPECT_OK(chapter == kWholeTitle ? navigator->GetTitleDuration(title, 0, &duration, 0)
                                         : navigator->GetChapterDuration(title, chapter, 0, &duration));
        return double(duration) / kUnitsPerSecond;
    }

    /// Of each title.
    std::vector<LONG> ChapterCounts() const
    {
        // A failed count leaves zero titles and thus an empty vector, which then fails the
        // caller's comparison as well.
        LONG titles = 0;
        EXPECT_OK(navigator->GetTitleCount(&titles));
        std::vector<LONG> counts(titles);
        for (LONG title = 0; title < titles; ++title)
            EXPECT_OK(navigator->GetChapterCount(title, &counts[title]));
        return counts;
    }

    // The order of these members matters: the constructor adds the source to this graph, and both
    // interface pointers are queried from the source, so each must be built after the one it uses.
    TestGraph graph;
    Filter source;
    ComPtr<IZAR9DVDNavigator> navigator = source.TryAs<IZAR9DVDNavigator>();
    ComPtr<IZAR9DVDTitleControl> control = source.TryAs<IZAR9DVDTitleControl>();
};

class Dvd : public testing::Test {
protected:
    TempFolder folder;
    // Must follow folder, which it uses while it is initialised. Each test gets its own fixture
    // and so its own disc, which it may damage freely.
    std::wstring path = MakeDvd(folder / L"disc é/");
};

TEST_F(Dvd, TellsItsTitlesByWhicheverPathItIsLoaded)
{
    for (const wchar_t* name : {L"", L"VIDEO_TS", L"VIDEO_TS/VIDEO_TS.IFO", L"VIDEO_TS/VTS_02_0.IFO"}) {
        const Disc disc(CLSID_ZAR9DvdSource, folder / L"disc é/" + name);
        EXPECT_THAT(disc.ChapterCounts(), ElementsAre(3, 1));
        EXPECT_FALSE(PinsOf(*disc.source).empty());
    }

    // What follows has to work without these two files, from the information file of one title set
    // alone. Both titles must still be found, not just the one whose file is named.
    std::filesystem::remove(Narrow(path));
    std::filesystem::remove(Narrow(folder / L"disc é/VIDEO_TS/VIDEO_TS.BUP"));
    const Disc disc(CLSID_ZAR9DvdSource, folder / L"disc é/VIDEO_TS/VTS_01_0.IFO");
    EXPECT_NEAR(disc.Seconds(0), 3 * kChapterSeconds, 0.02);
    EXPECT_DOUBLE_EQ(disc.Seconds(0, 1), kChapterSeconds);
    EXPECT_NEAR(disc.Seconds(1), kSecondTitleSeconds, 0.02);
    // With two titles only 0 and 1 exist, so 2 is one too many. Title 1 has a single chapter,
    // number 0, so its chapter 1 is refused too.
    EXPECT_HR(E_INVALIDARG, disc.Select(2));
    EXPECT_HR(E_INVALIDARG, disc.Select(-1));
    EXPECT_HR(E_INVALIDARG, disc.Select(1, 1));

    // Also shows that the refused selections above leave the source usable.
    ASSERT_OK(disc.Select(1));
    std::vector<DWORD> ids;
    std::ranges::transform(PinsOf(*disc.source), std::back_inserter(ids), StreamIdOf);
    EXPECT_THAT(ids, testing::UnorderedElementsAre(0xE0, 0xC0, 0x80));
}

TEST_F(Dvd, PlaysTitlesChaptersAndRangesOnOneTimeLine)
{
    // Start and stop count from the beginning of the selection, markers from start. The title has
    // a flash and a beep at 3 s and 5.4 s, and its chapters last 2 s. A range from 2.88 thus
    // expects 3 - 2.88 = 0.12 and 5.4 - 2.88 = 2.52. Chapter 2 begins at 4 s, so its marker comes
    // at 1.4.
    const struct {
        LONG chapter;
        double start;
        double stop;
        std::vector<double> markers;
    } cases[] = {
        {kWholeTitle, 0, 6, {3, 5.4}},
        {kWholeTitle, 2.88, 5.8, {0.12, 2.52}},
        {kWholeTitle, 5.2, 6, {0.2}},
        {0, 0, 2, {}},
        {1, 0, 2, {1}},
        {1, 0.6, 1.6, {0.4}},
        {2, 0, 2, {1.4}},
    };
    for (const auto& [chapter, start, stop, markers] : cases) {
        SCOPED_TRACE(FormatText("chapter %d from %g", int(chapter), start));
        // A new graph for each case, so no position or range carries over from the one before.
        Disc disc(CLSID_ZAR9DvdSource, path);
        ASSERT_OK(disc.Select(0, chapter));
        const auto video = RenderDecoded(disc.graph, OutputOf(disc.source, MEDIATYPE_Video));
        const auto audio = RenderDecoded(disc.graph, OutputOf(disc.source, MEDIATYPE_Audio));
        ASSERT_OK(disc.graph.SetRange(start, stop));
        ASSERT_OK(disc.graph.Run());
        EXPECT_THAT(FlashTimes(*video), testing::Pointwise(DoubleNear(0.002), markers));
        EXPECT_THAT(BeepTimes(*audio), testing::Pointwise(DoubleNear(0.01), markers));
        // At 25 pictures a second the range from 2.88 to 5.8 holds 2.92 * 25 = 73. The tolerance
        // is below one picture, so the count must be exact and only rounding is forgiven.
        EXPECT_NEAR(double(video->samples.size()), (stop - start) * 25, 0.1);
        EXPECT_NEAR(SoundSeconds(*audio), stop - start, 0.04);
    }
}

TEST_F(Dvd, ItsSubpictureShowsInItsOwnColour)
{
    Disc disc(CLSID_ZAR9DvdSource, path);
    ASSERT_OK(disc.Select(0, 1));
    const Pin subpictures = OutputOf(disc.source, MEDIATYPE_Video, 1);
    ZAR9SubpictureInfo info{};
    ASSERT_OK(subpictures.TryAs<IZAR9SplitterPinInfo>()->GetSubpictureInfo(&info));
    // Confirms that the output taken above is the subpicture stream and not the main picture.
    EXPECT_EQ(int(info.streamId), kSubpictureId);

    const Filter decoder = disc.graph.Add(kSubpictureDecoder);
    const auto video = Render(disc.graph, disc.graph.Append(OutputOf(disc.source, MEDIATYPE_Video), decoder));
    ASSERT_OK(disc.graph.Connect(subpictures, decoder));
    // The subpicture is on show already.
    constexpr double kStart = 0.4;
    ASSERT_OK(disc.graph.SetRange(kStart, kChapterSeconds));
    ASSERT_OK(disc.graph.Run());

    constexpr int kWidth = 352;
    // A point halfway down the subpicture and four pixels in from its right edge, so that it lies
    // inside the coloured area.
    constexpr int kRow = kSubpictureTop + kSubpictureSize / 2;
    constexpr int kColumn = kSubpictureLeft + kSubpictureSize - 4;
    // Without this the loop below would pass with nothing checked.
    ASSERT_FALSE(video->samples.empty());
    for (const PlainSample& picture : video->samples) {
        const uint8_t redness = picture.bytes[kWidth * 288 + kRow / 2 * kWidth / 2 + kColumn / 2];
        // Brings the sample back to the time line of the title: chapter 1 begins one chapter
        // length in, and samples count from the start of the range.
        const double time = kChapterSeconds + kStart + picture.start;
        // Pictures within 0.02 s of the stop may fall on either side of it and are passed over.
        // All others must be red before the stop and not red after it.
        if (std::abs(time - kSubpictureStop) > 0.02) {
            EXPECT_EQ(redness > 230, time < kSubpictureStop) << time;
        }
    }
}

TEST_F(Dvd, OneThatIsEncryptedOrNoDvdIsRefused)
{
    const std::wstring video = folder / L"disc é/VIDEO_TS/VTS_02_1.VOB";
    std::string bytes = ReadWholeFile(video);
    // Four bytes of start code and two of length precede the flags byte of an MPEG packet, where
    // 0x10 sets a scrambling bit. The explicit length of 4 is needed because the literal begins
    // with zero bytes.
    bytes[bytes.find(std::string("\0\0\1\xE0", 4)) + 6] |= 0x10;
    WriteWholeFile(video, bytes);
    EXPECT_HR(E_ACCESSDENIED, Disc(CLSID_ZAR9DvdSource, path).Select(1));

    WriteWholeFile(folder / L"junk/VIDEO_TS.IFO", std::string(4096, 'x'));
    TestGraph graph;
    // Capturing spans the load alone, to show that a refused file also prints nothing to the error
    // stream.
    testing::internal::CaptureStderr();
    EXPECT_HR(VFW_E_INVALID_FILE_FORMAT, graph.Add(CLSID_ZAR9DvdSource)
                                             .TryAs<IFileSourceFilter>()
                                             ->Load((folder / L"junk/VIDEO_TS.IFO").c_str(), nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AudioCd, EachTrackAndTheWholeDiscArriveSampleForSample)
{
    const TempFolder folder;
    const CdImage image = MakeCdImage(folder.Path());
    const std::vector<std::string>& tracks = image.trackSamples;
    // The braces give each number the type LONG, since a braced list in a range loop must have one
    // type throughout.
    for (const LONG chapter : {kWholeTitle, LONG{0}, LONG{1}, LONG{2}}) {
        const std::string expected = chapter == kWholeTitle ? tracks[0] + tracks[1] + tracks[2] : tracks[chapter];
        // Loaded by its second track, yet the whole disc of three must appear, with the tracks as
        // chapters of title 0.
        Disc disc(CLSID_ZAR9AudioCdSource, image.trackFiles[1]);
        // The detector connects before anything is selected.
        const Filter parser = disc.graph.Add(CLSID_WAVEParser);
        ASSERT_OK(disc.graph.Connect(PinsOf(*disc.source).at(0), parser));
        ASSERT_OK(disc.Select(0, chapter));
        const auto audio = Render(disc.graph, disc.graph.Append(PinsOf(*disc.source).at(0), parser));

        EXPECT_THAT(disc.ChapterCounts(), ElementsAre(3));
        ASSERT_OK(disc.graph.SetRange(0, disc.Seconds(0, chapter)));
        ASSERT_OK(disc.graph.Run());
        EXPECT_NEAR(disc.Seconds(0, chapter), SoundSeconds(*audio), 1e-6);
        // Comparing inside EXPECT_TRUE keeps the raw samples out of the message when they differ.
        EXPECT_TRUE(audio->Bytes() == expected) << chapter;
    }
    EXPECT_HR(E_INVALIDARG, Disc(CLSID_ZAR9AudioCdSource, folder.Path()).Select(0, 3));
}

TEST(AudioCd, ABrokenImageFailsTheLoad)
{
    const TempFolder folder;
    const CdImage image = MakeCdImage(folder.Path());
    // A track number must be numeric, so this sheet cannot be parsed. The load below names a track
    // file, so it fails only if the sheet is consulted on the way.
    WriteWholeFile(folder / L"disc.cue", "FILE \"disc.bin\" BINARY\n TRACK xx\n");
    TestGraph graph;
    EXPECT_TRUE(FAILED(
        graph.Add(CLSID_ZAR9AudioCdSource).TryAs<IFileSourceFilter>()->Load(image.trackFiles[0].c_str(), nullptr)));
}

} // namespace
