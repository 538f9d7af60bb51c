/*
 * Opens media files, DVDs and audio CDs through their source stages and checks what each builds
 * from the fake filters. A test chooses what the fakes deliver, adds requests, opens, and then
 * looks at the logged settings, the filters before an output, the connected pins and the trace.
 * VideoStream, AudioStream and FileSource are aliases of one fixture that merely group the tests,
 * while Seeking and DiscSource add setup of their own. Loops over independent cases call StartOver
 * first, but some tests open twice on purpose to show what carries over.
 */
#include "SourceFixture.h"

#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/AudioCdSource.h"
#include "Qelvo2/engine/sources/DvdSource.h"
#include "support/FakeRenderer.h"
#include "support/Files.h"

#include <zar9/filters/Classes.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// With this mode the target's size is ignored: a picture of 320 by 240 goes unscaled to a target
// of 1 by 1. The aspect is still corrected, as the last row of the table below shows.
constexpr int32_t kResizeOff = -1;

CMediaType Mpeg2()
{
    return FakeVideoType(MEDIASUBTYPE_MPEG2_VIDEO);
}

// Times are in units of 100 nanoseconds, so the default frame time of 400'000 means 25 frames a
// second. The aspect parameters are unsigned, so a -1 passed for them wraps to the largest DWORD.
CMediaType Picture(LONG width, LONG height, DWORD aspectX = 1, DWORD aspectY = 1, REFERENCE_TIME frameTime = 400'000,
                   DWORD interlacing = 0)
{
    CMediaType type = FakeVideoType(MEDIASUBTYPE_YV12, width, height, frameTime);
    // A reference into the type's own format block, so the assignments below change `type` itself.
    auto& header = *type.FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2);
    header.dwPictAspectRatioX = aspectX;
    header.dwPictAspectRatioY = aspectY;
    header.dwInterlaceFlags = interlacing;
    return type;
}

using VideoStream = SourceFixture;

TEST_F(VideoStream, InsertsOnlyWhatTheTargetNeeds)
{
    struct Case {
        CMediaType decoded;
        CMediaType target;
        int32_t resizeMode;
        // Values 8 and 1 are passed on as they are, while 11 and -1 both end as scaler 6. Likewise
        // resize mode 4 and kResizeOff end as mode 1.
        int32_t enhanceMode;
        // Counts the filters after the decoder. It is needed beside `settings` because a
        // deinterlacer is inserted without logging anything.
        size_t inserted;
        CallLog settings;
    };
    const CMediaType small = Picture(320, 240);
    // A frame time 8 units off 400'000 is let through, but 32 units off brings in the corrector at
    // 10'000'000 / 400'000 = 25. A target time of 0 keeps the source's rate, and if that is 0 too
    // the rate becomes 30. An aspect of 1.009 passes for 1, but 1.011 doesn't. In the last row the
    // size stays 720x576 until the 3:2 aspect widens it to 576 * 3 / 2 = 864. An aspect of 2:1
    // gets no aspect call.
    const Case cases[] = {
        {Picture(320, 240, 320, 240), Picture(320, 240, 1, 1, 0), 0, -1, 0, {}},
        {Picture(320, -240, 0, 0), Picture(1, 1), kResizeOff, -1, 0, {}},
        {Picture(320, 240, 1, 1, 399'992), small, 0, -1, 0, {}},
        {Picture(320, 240, 1, 1, 399'968), small, 0, -1, 1, {"rate 25"}},
        {Picture(320, 240, 1, 1, 0), Picture(320, 240, 1, 1, 0), 0, -1, 1, {"rate 30"}},
        {Picture(320, 240, 1, 1, 400'000, 1), small, 0, -1, 1, {}},
        {Picture(320, 240, 1009, 1000), small, 0, -1, 0, {}},
        {Picture(320, 240, 1011, 1000), small, 3, 8, 1, {"scaler 8", "mode 3", "320x240", "aspect 0"}},
        {small, Picture(720, 576, 16, 9), 4, 11, 1, {"scaler 6", "mode 1", "720x576", "aspect 3"}},
        {small, Picture(720, 576, -1, -1), 0, 1, 1, {"scaler 1", "mode 0", "720x576", "aspect 0"}},
        {small, Picture(720, 576, 2, 1), 0, 1, 1, {"scaler 1", "mode 0", "720x576"}},
        {Picture(720, 576, 3, 2), small, kResizeOff, -1, 1, {"scaler 6", "mode 1", "720x576", "864x576", "aspect 0"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        StartOver();
        // The decoder's factory reads this when the file is opened, so it has to be set first.
        decoded = {each.decoded};
        Request(MEDIATYPE_Video, 0, each.target, each.resizeMode, each.enhanceMode);
        ASSERT_OK(OpenFile({Mpeg2()}));
        EXPECT_EQ(each.settings, log);
        // The extra one is the decoder; ChainBefore doesn't count the source.
        EXPECT_EQ(1 + each.inserted, ChainBefore(Outputs(MEDIATYPE_Video).at(0).pin).size());
    }
}

TEST_F(VideoStream, ChainsItsFiltersInOrderAndReportsTheLastOnesType)
{
    // Differs from the target in frame time, interlacing and size, so that one chain needs the
    // three video transforms together.
    decoded = {Picture(720, 576, 4, 3, 400'000, 1)};
    Request(MEDIATYPE_Video, 2, Picture(320, 240, 1, 1, 500'000));
    ASSERT_OK(OpenFile({FakeAudioType(), Mpeg2(), Mpeg2()}));
    const Output output = Outputs(MEDIATYPE_Video).at(0);
    EXPECT_THAT(ChainBefore(output.pin),
                ElementsAre(testing::_, "ZAR9 Frame Rate Corrector", "ZAR9 Deinterlacer", "ZAR9 Video processor"));
    EXPECT_EQ(320, output.type.GetBitmapInfoHeader()->biWidth);
    // The request names stream 2, yet the first video pin is the one that gets connected.
    EXPECT_TRUE(pins[1]->IsConnected());
}

TEST_F(VideoStream, GoesOnToTheNextTypeAndLeavesNothingOfAFailedAttempt)
{
    // The fake transforms refuse YUY2, so the attempt with it breaks off after the rate corrector
    // has been set.
    decoded = {FakeVideoType(MEDIASUBTYPE_RGB24), FakeVideoType(MEDIASUBTYPE_RGB32), FakeVideoType(MEDIASUBTYPE_YUY2)};
    Request(MEDIATYPE_Video, 0, Picture(320, 240, 1, 1, 500'000));
    ASSERT_OK(OpenFile({Mpeg2()}));
    // One entry comes from the refused YUY2 attempt and one from RGB32. RGB24 isn't reached, or
    // there would be a third.
    EXPECT_EQ(2, std::ranges::count(log, "rate 20")) << "YUY2 is tried first, and refused.";
    // The source, the decoder, one rate corrector and one video processor. A corrector left over
    // from the first attempt would make five.
    EXPECT_EQ(4u, FiltersOf(*root.GetGraph()->GetFilterGraph2()).size());
    const ComPtr<IPin> decoderOutput = PinsOf(*FilterOf(*pins[0]->Peer()), PINDIR_OUTPUT).at(0);
    CMediaType connected;
    ASSERT_OK(decoderOutput->ConnectionMediaType(connected.Put()));
    EXPECT_EQ(MEDIASUBTYPE_RGB32, connected.subtype);

    // Without the resizer no type leads to the target. The open fails as a whole and leaves no
    // output behind.
    classes.Remove(ClassOf(component::kVideoResizer));
    EXPECT_HR(E_INVALIDARG, OpenFile({Mpeg2()}));
    EXPECT_TRUE(Outputs(MEDIATYPE_Video).empty());
}

TEST_F(VideoStream, TakesNoPicturesWhoseRowsArePaddedOtherwise)
{
    CMediaType padded = Picture(320, 240);
    // Tightly packed YV12 takes 320 * 240 * 3 / 2 = 115'200 bytes, so this type claims 64 more. It
    // matches the target in all else; if it were taken, the chain would be the decoder alone.
    padded.FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2)->bmiHeader.biSizeImage = 320 * 240 * 3 / 2 + 64;
    decoded = {padded, FakeVideoType(MEDIASUBTYPE_RGB32)};
    Request(MEDIATYPE_Video, 0, Picture(320, 240));
    ASSERT_OK(OpenFile({Mpeg2()}));
    EXPECT_THAT(ChainBefore(Outputs(MEDIATYPE_Video).at(0).pin), ElementsAre(testing::_, "ZAR9 Video processor"));
}

using AudioStream = SourceFixture;

TEST_F(AudioStream, ConvertsToTheTargetAndAsksFor16BitsWhenItMust)
{
    CMediaType deep = FakeAudioType(WAVE_FORMAT_PCM, 2, 48'000);
    *deep.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx) = {WAVE_FORMAT_PCM, 2, 48'000, 288'000, 6, 24, 0};
    const CMediaType target = FakeAudioType(WAVE_FORMAT_PCM, 1, 8000);
    Request(MEDIATYPE_Audio, 0, target);
    ASSERT_OK(OpenFile({deep}));

    const Output output = Outputs(MEDIATYPE_Audio).at(0);
    EXPECT_THAT(ChainBefore(output.pin), ElementsAre("ZAR9 Audio Transformation filter"));
    EXPECT_TRUE(output.type == target);
    // One channel of 16 bits makes 2 bytes.
    EXPECT_EQ(2u, output.type.lSampleSize);
    // The pin lists 24 bits but was connected with 16, which works because AddStreams lets it
    // accept other types.
    EXPECT_TRUE(pins[0]->Type() == FakeAudioType(WAVE_FORMAT_PCM, 2, 48'000));
}

TEST_F(AudioStream, HasMoreThanTwoChannelsMixedDownOrRefusesThem)
{
    // Uncompressed, as a WAVE Parser hands out 5.1, they go through the general decoder.
    MediaTypes mixed = {FakeAudioType()};
    // Captures `mixed` by reference, so the new value assigned further down reaches the decoder
    // made by the second open. The class stays registered through StartOver.
    classes.Add(CLSID_ZAR9GeneralDecoder, [&](FakeFilter& decoder) { MakeDecoder(decoder, mixed); });
    Request(MEDIATYPE_Audio, 0, FakeAudioType());
    ASSERT_OK(OpenFile({FakeAudioType(WAVE_FORMAT_PCM, 6)}));
    EXPECT_EQ(2u, ChainBefore(Outputs(MEDIATYPE_Audio).at(0).pin).size()) << "the decoder, the transformation";

    // A decoder that delivers them is refused.
    StartOver();
    mixed = {FakeAudioType(WAVE_FORMAT_PCM, 6)};
    Request(MEDIATYPE_Audio, 0, FakeAudioType());
    EXPECT_HR(E_INVALIDARG, OpenFile({FakeAudioType(WAVE_FORMAT_PCM, 6)}));
    EXPECT_THAT(trace.Text(), HasSubstr("MSG[Audio decoder output media type is not supported, format tag[108x]] "));
}

using FileSource = SourceFixture;

TEST_F(FileSource, DealsAudioTracksByIndexAndById)
{
    // Pairs of the streams asked for and the indexes of the pins dealt out. Pins 0 to 3 have the
    // IDs 0xC0 to 0xC3. Asking for 0 twice gives 0 and then the next pin, 1001 means index 1, and
    // index 9 falls back on pin 0. An ID is strict: 0xEE gets nothing and a second 0xC1 is
    // dropped. An index after an ID goes on from there, so 0xC2 and 0 give 2 and 3, while after
    // 0xC3 nothing is left.
    const std::pair<std::vector<int32_t>, std::vector<int>> cases[] = {
        {{0, 1}, {0, 1}},    {{0, 0}, {0, 1}},    {{2}, {2}},   {{1001, 1000}, {1, 0}}, {{9}, {0}},
        {{0xC2, 0}, {2, 3}}, {{0xC1, 0xC1}, {1}}, {{0xEE}, {}}, {{0xC3, 0, 0xC0}, {3}},
    };
    // The deal must not depend on whether the audio is converted or handed on as it is.
    for (const bool direct : {false, true}) {
        for (const auto& [wanted, tracks] : cases) {
            StartOver();
            for (const int32_t stream : wanted)
                Request(MEDIATYPE_Audio, stream, direct ? std::nullopt : std::optional(FakeAudioType()));
            // A file opens even when some audio requests stay unmet; the shortfall goes to the
            // trace.
            ASSERT_OK(OpenFile(MediaTypes(4, FakeAudioType())));
            EXPECT_EQ(tracks, AudioTracks()) << testing::PrintToString(wanted);
        }
    }
    // StartOver leaves the trace alone, so this looks through the messages of the whole loop.
    EXPECT_THAT(trace.Text(), HasSubstr("MSG[Not all audio strams from the job request are found. Audio pin index[4], "
                                        "SID[0],SIDeX[0], SIndex[0].] Error: 0xe0000064"));
}

TEST_F(FileSource, DirectStreamsAreTheSplittersOwnPins)
{
    Request(MEDIATYPE_Video, 0);
    Request(MEDIATYPE_Audio, 0);
    ASSERT_OK(OpenFile({Mpeg2(), FakeAudioType(0x55)}));
    const Output video = Outputs(MEDIATYPE_Video).at(0);
    const Output audio = Outputs(MEDIATYPE_Audio).at(0);
    // The pins are left unconnected, and no decoder or transform is put behind them.
    EXPECT_TRUE(video.pin == pins[0] && video.type == Mpeg2() && !pins[0]->IsConnected());
    EXPECT_TRUE(audio.pin == pins[1] && audio.type == FakeAudioType(0x55) && !pins[1]->IsConnected());
}

TEST_F(FileSource, AudioJoinsInTheSecondPass)
{
    Request(MEDIATYPE_Video, 0, Picture(320, 240));
    Request(MEDIATYPE_Audio, 0, FakeAudioType());
    // The file has one audio pin, so this request can't be met, yet the second pass succeeds with
    // the one track.
    Request(MEDIATYPE_Audio, 1, FakeAudioType());
    ASSERT_OK(OpenFile({Mpeg2(), FakeAudioType()}, Pass::First));
    // After an open for the first pass the mode already names the pass to come.
    EXPECT_TRUE(AudioTracks().empty() && source->GetMode() == Pass::Second);
    // Opening for the second pass does nothing: the path checked at the end is still the first
    // one.
    EXPECT_HR(S_FALSE, source->Open(L"other.any", requests, Pass::Second, 0, -1));

    EXPECT_OK(source->PrepareNextPass());
    // A repeated call is harmless; the track below is still there once.
    EXPECT_HR(S_FALSE, source->PrepareNextPass());
    EXPECT_THAT(AudioTracks(), ElementsAre(1));
    EXPECT_EQ(1u, Outputs(MEDIATYPE_Video).size());
    EXPECT_EQ(L"clip.any", source->GetPath());
}

TEST_F(FileSource, OpensWithWhateverDetectionFound)
{
    constexpr CLSID kSelfLoading = "{0E7A11AA-0000-4000-8000-000000000007}"_guid;
    const CMediaType interleaved(MEDIATYPE_Interleaved, MEDIASUBTYPE_dvsd);
    // The capture by value copies the GUID behind `input` too, so the factory doesn't depend on
    // the caller's reference.
    const auto splitting = [&](REFGUID input, CMediaType output) {
        return [=, this](FakeFilter& filter) {
            filter.AddInput(TypesLike(input));
            AddStreams(filter, {output});
        };
    };
    classes.Add<FakeFileSource>(CLSID_AsyncReader, [&](FakeFileSource& reader) {
        reader.AddOutput({CMediaType(MEDIATYPE_Stream, MEDIASUBTYPE_Avi)});
        // Refusing other paths lets the table tell a failure of the reader from a refusal by the
        // source stage.
        reader.onLoad = [](const std::wstring& path) { return path == L"clip.any" ? S_OK : E_ACCESSDENIED; };
    });
    classes.Add<FakeFileSource>(kSelfLoading, [&](FakeFileSource& filter) { AddStreams(filter, {Mpeg2()}); });
    classes.Add(kFakeSplitter, splitting(MEDIATYPE_Stream, Mpeg2()));
    classes.Add(CLSID_AviSplitter, splitting(MEDIATYPE_Stream, interleaved));
    classes.Add(CLSID_DVSplitter, splitting(MEDIATYPE_Interleaved, Mpeg2()));

    // Path, file source, splitter, extra splitter, result, and the number of splitters before the
    // output. A splitter given as the file source gets a reader in front, which is why
    // "locked.any" ends in the reader's E_ACCESSDENIED. Given that way, the AVI splitter also gets
    // its DV splitter, hence 2; given in the splitter's own place it doesn't, and the interleaved
    // pin leads to E_FAIL. An extra splitter fails when the first one has no interleaved pin to
    // feed it. The path "c" is refused with E_INVALIDARG, not with the reader's error.
    const std::tuple<const wchar_t*, CLSID, CLSID, CLSID, HRESULT, size_t> cases[] = {
        {L"clip.any", CLSID_AsyncReader, kFakeSplitter, GUID_NULL, S_OK, 1},
        {L"clip.any", CLSID_AsyncReader, CLSID_AviSplitter, CLSID_DVSplitter, S_OK, 2},
        {L"clip.any", kSelfLoading, GUID_NULL, GUID_NULL, S_OK, 0},
        {L"clip.any", kFakeSplitter, GUID_NULL, GUID_NULL, S_OK, 1},
        {L"clip.any", CLSID_AviSplitter, GUID_NULL, GUID_NULL, S_OK, 2},
        {L"clip.any", CLSID_AsyncReader, kFakeSplitter, CLSID_DVSplitter, E_INVALIDARG, 0},
        {L"clip.any", CLSID_AsyncReader, CLSID_AviSplitter, GUID_NULL, E_FAIL, 0},
        {L"clip.any", GUID_NULL, GUID_NULL, GUID_NULL, E_INVALIDARG, 0},
        {L"c", CLSID_AsyncReader, kFakeSplitter, GUID_NULL, E_INVALIDARG, 0},
        {L"locked.any", kFakeSplitter, GUID_NULL, GUID_NULL, E_ACCESSDENIED, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const auto& [path, fileSource, splitter, extraSplitter, result, splitters] = each;
        StartOver();
        Request(MEDIATYPE_Video, 0);
        source = std::make_unique<CZAR9BE1SourceMediaFile>(&root, decoders);
        source->SetFilterClsids(GUID_NULL, fileSource, splitter, extraSplitter);
        ASSERT_HR(result, source->Open(path, requests, Pass::Single, 0, -1));
        if (result == S_OK) {
            EXPECT_EQ(splitters, ChainBefore(Outputs(MEDIATYPE_Video).at(0).pin).size());
        }
    }

    // Unlike audio, video can't be chosen by stream ID.
    StartOver();
    Request(MEDIATYPE_Video, 0xC0);
    EXPECT_HR(E_NOTIMPL, OpenFile({Mpeg2()}));
}

class Seeking : public SourceFixture {
protected:
    static constexpr int64_t kStart = 5 * kUnitsPerSecond;
    static constexpr int64_t kStop = 9 * kUnitsPerSecond;
    // How far a seek may land from the wanted start, a tenth of a second. A miss of exactly this
    // much still counts as a hit.
    static constexpr int64_t kTolerance = 1'000'000;

    void SetUp() override
    {
        // No target, so both source pins stay unconnected and a test decides whether the graph has
        // a way to seek.
        Request(MEDIATYPE_Audio, 0);
        ASSERT_OK(OpenFile({FakeAudioType(), FakeAudioType()}));
    }
};

TEST_F(Seeking, GoesThroughTheGraphWhenThatLandsCloseEnough)
{
    const auto renderer = Make<FakeRenderer>();
    renderer->AddInput();
    ASSERT_OK(root.GetGraph()->AddFilter(renderer.Get()));
    // Connects the first pin alone, so a seek through the graph reaches pins[0] and leaves pins[1]
    // untouched.
    ASSERT_OK(ConnectToFilter(pins[0], renderer.Get(), root.GetGraph()->GetFilterGraph2()));

    EXPECT_OK(source->SetPositions(kStart, kStop));
    EXPECT_EQ(std::pair(LONGLONG(kStart), LONGLONG(kStop)), pins[0]->positions);
    EXPECT_FALSE(pins[1]->positions);

    // One unit too far, so the result from the graph is dropped and the pins are asked directly.
    // The second one then takes the positions, and the call still succeeds.
    pins[0]->seekError = kTolerance + 1;
    EXPECT_OK(source->SetPositions(kStart, kStop));
    EXPECT_TRUE(pins[1]->positions);
}

TEST_F(Seeking, FallsBackOnTheFirstPinThatTakesThePositions)
{
    // The columns are the second pin's result, its error, whether it reports positions, and the
    // result wanted. A pin that can't report where it landed is taken at its word. If no pin takes
    // the positions, or the landing is too far off, the answer is S_FALSE and not a failure.
    const std::tuple<HRESULT, LONGLONG, bool, HRESULT> cases[] = {
        {S_OK, -kTolerance, true, S_OK},
        {S_OK, -kTolerance - 1, true, S_FALSE},
        {S_OK, 0, false, S_OK},
        {E_FAIL, 0, false, S_FALSE},
    };
    // The first pin always refuses here, so the second one decides the outcome.
    pins[0]->seekResult = E_NOTIMPL;
    for (const auto& [seekResult, seekError, reportsPositions, expected] : cases) {
        pins[1]->seekResult = seekResult;
        pins[1]->seekError = seekError;
        pins[1]->reportsPositions = reportsPositions;
        EXPECT_HR(expected, source->SetPositions(kStart, kStop)) << seekError;
    }
    source->Reset();
    EXPECT_HR(E_POINTER, source->SetPositions(kStart, kStop));
}

class DiscSource : public SourceFixture {
protected:
    DiscSource()
    {
        const CMediaType subpicture = FakeVideoType(MEDIASUBTYPE_DVD_SUBPICTURE);
        // By position the two subpictures are pins[2] and pins[3], with the stream IDs 0xC2 and
        // 0xC3.
        AddDisc(CLSID_ZAR9DvdSource, {Mpeg2(), FakeAudioType(), subpicture, subpicture});
        AddDisc(CLSID_ZAR9AudioCdSource, {CMediaType(MEDIATYPE_Stream, MEDIASUBTYPE_WAVE)});
        // The CD delivers a WAVE byte stream, so a parser has to turn it into audio.
        classes.Add(CLSID_WAVEParser, [](FakeFilter& parser) { MakeDecoder(parser, {FakeAudioType()}); });
    }

    void AddDisc(REFCLSID clsid, const MediaTypes& streams)
    {
        classes.Add<FakeDisc>(clsid, [this, streams](FakeDisc& disc) {
            disc.log = &log;
            // The comma stores the path and then returns S_OK, so `loaded` shows which file the
            // stage picked.
            disc.onLoad = [this](const std::wstring& path) { return loaded = path, S_OK; };
            AddStreams(disc, streams);
        });
    }

    HRESULT OpenDvd(int32_t title, int32_t chapter, Pass pass = Pass::Single)
    {
        // Keeps the settings of one open apart from the next. The requests are not cleared and add
        // up over the calls in a test.
        log.clear();
        source = std::make_unique<CZAR9BE1SourceDVD>(&root, decoders);
        // The DVD filter takes the splitter's place, whereas OpenCd puts its disc filter in the
        // file source's place.
        source->SetFilterClsids(GUID_NULL, GUID_NULL, CLSID_ZAR9DvdSource, GUID_NULL);
        return source->Open(folder.Path(), requests, pass, title, chapter);
    }

    HRESULT OpenCd(int32_t title, int32_t track)
    {
        source = std::make_unique<CZAR9BE1SourceAudioCD>(&root, decoders);
        source->SetFilterClsids(GUID_NULL, CLSID_ZAR9AudioCdSource, CLSID_WAVEParser, GUID_NULL);
        return source->Open(folder.Path(), requests, Pass::Single, title, track);
    }

    TempFolder folder;
    std::wstring loaded;
};

TEST_F(DiscSource, ADvdSelectsTitleAndChapter)
{
    // The test opens the folder, and the stage hands this file's path to the filter. GetPath still
    // returns the folder.
    WriteWholeFile(folder / L"VTS_01_0.IFO", "x");
    Request(MEDIATYPE_Audio, 0, FakeAudioType());
    EXPECT_OK(OpenDvd(2, -1));
    // A chapter of -1 sets none, while chapter 0 is passed on, as "chapter 1.0" below shows.
    EXPECT_THAT(log, ElementsAre("title 2", "commit"));
    EXPECT_EQ(folder / L"VTS_01_0.IFO", loaded);
    EXPECT_EQ(folder.Path(), source->GetPath());
    EXPECT_OK(OpenDvd(1, 0));
    EXPECT_THAT(log, ElementsAre("title 1", "chapter 1.0", "commit"));

    EXPECT_HR(E_INVALIDARG, OpenDvd(3, -1));
    EXPECT_HR(E_INVALIDARG, OpenDvd(-1, -1));
    EXPECT_THAT(trace.Text(), HasSubstr("MSG[Unvalid title number[-1], for DVD] "));
    // Joins the request made above. The disc has one audio stream, and unlike a media file a DVD
    // fails when a track is missing.
    Request(MEDIATYPE_Audio, 1, FakeAudioType());
    EXPECT_HR(kNotAllAudioStreamsFound, OpenDvd(0, -1));

    // Replaces the disc with a plain file source, which lacks the interface for choosing titles.
    classes.Add<FakeFileSource>(CLSID_ZAR9DvdSource, [](FakeFileSource&) {});
    EXPECT_HR(E_NOINTERFACE, OpenDvd(0, -1));
    EXPECT_THAT(trace.Text(), HasSubstr("MSG[Unsupported DVD source filter...] "));
}

TEST_F(DiscSource, ADvdsSubpictureGoesIntoTheDecoderAndItsAudioJoinsInTheSecondPass)
{
    // 0xC3 is 0xC0 + 3 and so selects pins[3]. No pin has 0xEE, and the open succeeds without a
    // subpicture.
    for (const int32_t subpicture : {0xC3, 0xEE}) {
        StartOver();
        Request(MEDIATYPE_Video, 0, Picture(320, 240));
        Request(MEDIATYPE_Audio, 0, FakeAudioType());
        Request(kSubpictureMajorType, subpicture);
        ASSERT_OK(OpenDvd(0, -1, Pass::First));
        EXPECT_FALSE(pins[2]->IsConnected());
        EXPECT_EQ(subpicture == 0xC3, pins[3]->IsConnected());
        // Just the video so far. The subpicture feeds the decoder and is no output of its own.
        EXPECT_EQ(1u, source->GetOutputConnections().GetCount(kAnyStreamKind));

        // A media file answers S_FALSE to this; a DVD refuses it.
        EXPECT_HR(E_INVALIDARG, source->Open(folder.Path(), requests, Pass::Second, 0, -1));
        EXPECT_OK(source->PrepareNextPass());
        EXPECT_THAT(AudioTracks(), ElementsAre(1));
    }
}

TEST_F(DiscSource, ACdServesOneTrackOfAudioInOnePass)
{
    WriteWholeFile(folder / L"Track01.cda", "x");
    Request(MEDIATYPE_Video, 0);
    EXPECT_HR(E_INVALIDARG, OpenCd(0, 4));
    // Without an audio request the CD is refused before its filter loads anything.
    EXPECT_EQ(L"", loaded);

    Request(MEDIATYPE_Audio, 0, FakeAudioType());
    EXPECT_HR(E_INVALIDARG, OpenCd(-1, 4));
    ASSERT_OK(OpenCd(0, 4));
    EXPECT_EQ(folder / L"Track01.cda", loaded);
    // OpenCd doesn't clear the log, so this also shows that the refused opens set nothing on the
    // disc.
    EXPECT_THAT(log, ElementsAre("title 0", "chapter 0.4", "commit"));
    // The parser and the audio transformation.
    EXPECT_EQ(2u, ChainBefore(Outputs(MEDIATYPE_Audio).at(0).pin).size());
    EXPECT_HR(E_NOTIMPL, source->PrepareNextPass());
}

} // namespace
