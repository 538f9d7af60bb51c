/*
 * Runs the media detector through three of its interfaces against fake filter classes, so that the
 * reported source and splitter depend on what each test has registered. The fixture removes
 * several real splitters and adds a fake file reader and a fake renderer; a test then adds
 * splitters, analyses a file or folder in a temporary directory, and compares four identifiers,
 * the kind name and the streams. The queries read the state that the latest analysis left in the
 * detector, so they have to follow the Analyze call that they check. Some tests add another fake
 * under an identifier already in use and analyse again, which makes the order of their steps
 * matter. The last test reads the container table without a detector.
 */
#include "Qelvo2/engine/detection/MediaDetector.h"

#include "Qelvo2/engine/detection/ContainerFormats.h"
#include "Qelvo2/engine/job/SourceKinds.h"
#include "support/FakeSources.h"
#include "support/Files.h"
#include "support/Results.h"
#include "support/ScopedClass.h"

#include <zar9/filters/Classes.h>

namespace {

// The filter mapper knows this identifier only while an ExoticSplitterRegistration lives; the
// class behind it is added separately through FakeClasses, and tests that expect it to be chosen
// do both.
constexpr CLSID kExoticSplitter = "{0E7A11AA-0000-4000-8000-000000000003}"_guid;
// Links the fixture's reader, whose output offers this subtype, with the mapper entry, whose input
// pin is registered for it.
constexpr GUID kExoticStream = "{0E7A11AA-0000-4000-8000-000000000004}"_guid;

/// Video of 90 s, a pin of text, and two audio streams of which the second knows no duration.
void AddStreams(FakeFilter& filter)
{
    filter.AddOutput<FakeStreamPin>({FakeVideoType(MEDIASUBTYPE_MJPG, 640, 360)}).duration = 90 * kUnitsPerSecond;
    // This pin must be counted neither as video nor as audio, and must not shift the audio
    // indices, although it lies between the two kinds.
    filter.AddOutput({CMediaType(MEDIATYPE_Text, kExoticStream)});
    // Multiplying before dividing keeps the fraction in integer arithmetic: 15 * kUnitsPerSecond /
    // 10 is 1.5 s, where 15 / 10 taken first would leave 1 s.
    filter.AddOutput<FakeStreamPin>({FakeAudioType(0x55, 1, 8000)}).duration = 15 * kUnitsPerSecond / 10;
    filter.AddOutput<FakeStreamPin>({FakeAudioType()});
}

// The input takes any major type but video, so the same fake fits behind a reader, which offers a
// stream, and behind an AVI splitter that offers interleaved DV.
void MakeSplitter(FakeFilter& filter)
{
    filter.AddInput([](const CMediaType& type) { return type.majortype != MEDIATYPE_Video; });
    AddStreams(filter);
}

// The one output carries interleaved DV, so a second splitter has to follow before separate video
// and audio streams can be counted.
void MakeInterleavedSplitter(FakeFilter& filter)
{
    filter.AddInput(TypesLike(MEDIATYPE_Stream));
    filter.AddOutput({CMediaType(MEDIATYPE_Interleaved, MEDIASUBTYPE_dvsd)});
}

/// Makes the filter mapper know kExoticSplitter.
class ExoticSplitterRegistration {
public:
    ExoticSplitterRegistration()
    {
        const REGPINTYPES type{&MEDIATYPE_Stream, &kExoticStream};
        const REGFILTERPINS pins[] = {{.nMediaTypes = 1, .lpMediaType = &type}, {.bOutput = TRUE}};
        // Version 1 selects the union member that holds cPins and rgPins, set below. A merit one
        // above MERIT_PREFERRED ranks this entry ahead of those registered at exactly that merit.
        // The structure only points at the local arrays, which therefore have to live until
        // RegisterFilter returns.
        REGFILTER2 filter{1, MERIT_PREFERRED + 1};
        filter.cPins = 2;
        filter.rgPins = pins;
        EXPECT_OK(CreateComInstance(CLSID_FilterMapper2, m_mapper));
        EXPECT_OK(m_mapper->RegisterFilter(kExoticSplitter, L"Exotic", nullptr, nullptr, nullptr, &filter));
    }
    // The registration does not end with the mapper object, so it has to be undone here, or later
    // tests could still be given the exotic splitter.
    ~ExoticSplitterRegistration() { m_mapper->UnregisterFilter(nullptr, nullptr, kExoticSplitter); }

private:
    ComPtr<IFilterMapper2> m_mapper;
};

class MediaDetector : public testing::Test {
protected:
    MediaDetector()
    {
        // A test that needs one of these has to add its own fake; otherwise an installed filter
        // could open the file and change the expected identifiers.
        for (const CLSID& clsid : {CLSID_ZAR9GeneralSplitter, CLSID_ZAR9GeneralDecoder, CLSID_ZAR9MpegSplitter,
                                   CLSID_Mpeg2ProgramSplitter, CLSID_MPEG1Splitter, CLSID_ZAR9DvdSource})
            classes.Remove(clsid);
        // The offered type is fixed, so the content of the analysed file has no influence on it.
        classes.Add<FakeFileSource>(CLSID_AsyncReader, [](FakeFileSource& reader) {
            reader.AddOutput<FakeReaderPin>({CMediaType(MEDIATYPE_Stream, kExoticStream)});
        });
        // Refusing a raw stream keeps the renderer from connecting straight to the fixture's
        // reader; something that splits the stream has to come between them.
        classes.Add(ClassOf(component::kTestRenderer), [](FakeFilter& renderer) {
            renderer.AddInput([](const CMediaType& type) { return type.majortype != MEDIATYPE_Stream; });
        });
        EXPECT_OK(CreateMediaDetector(detector));
        // Both pointers are further interfaces of the object in detector, so they answer for the
        // analysis started through it.
        EXPECT_OK(detector.As(streams));
        EXPECT_OK(detector.As(disc));
    }

    // The content is the same for each name, so differences between two calls come from the name
    // or from the registered classes. The result is returned unchecked because some tests expect a
    // failure.
    HRESULT Analyze(const std::wstring& name)
    {
        WriteWholeFile(folder / name, "not what any real splitter knows");
        return detector->Analyze((folder / name).c_str(), 0);
    }

    void AddDisc(REFCLSID clsid)
    {
        classes.Add<FakeDisc>(clsid, [this](FakeDisc& filter) {
            filter.AddOutput({FakeAudioType()});
            // Keeps the path that the detector passes to the disc source, which shows whether a
            // folder was turned into the right file. The comma expression assigns first and then
            // yields S_OK.
            filter.onLoad = [this](const std::wstring& path) { return loaded = path, S_OK; };
        });
    }

    /// Source type, source filter, splitter and additional splitter.
    using Ids = std::vector<GUID>;
    Ids FoundIds() const
    {
        // The four entries start as GUID_NULL. The getters have to succeed even when there is
        // nothing to report, as after a failed analysis.
        Ids ids(4);
        EXPECT_OK(detector->GetSourceType(&ids[0]));
        EXPECT_OK(detector->GetSourceFilterClsid(&ids[1]));
        EXPECT_OK(detector->GetSplitterClsid(&ids[2]));
        EXPECT_OK(detector->GetAuxSplitterClsid(&ids[3]));
        return ids;
    }

    std::string KindName() const
    {
        char name[32];
        DWORD length = 0;
        EXPECT_OK(detector->GetSourceKindName(name, sizeof(name), &length));
        // Built from the reported length and not up to a terminator, so a length that counts the
        // terminator would make the comparisons fail.
        return {name, length};
    }

    /// Those of AddStreams.
    void ExpectStreams() const
    {
        LONG videoCount = 0, audioCount = 0;
        EXPECT_OK(streams->GetVideoStreamCount(&videoCount));
        EXPECT_OK(streams->GetAudioStreamCount(&audioCount));
        // The queries below rely on these counts. A failed ASSERT_TRUE leaves only this method,
        // and the calling test goes on.
        ASSERT_TRUE(videoCount == 1 && audioCount == 2) << videoCount << " and " << audioCount;

        SourceVideoStreamInfo video;
        SourceAudioStreamInfo audio;
        EXPECT_OK(streams->GetVideoStreamInfoEx(0, &video));
        EXPECT_EQ(std::tuple(640, 90.0, 25.0), std::tuple(video.width, video.duration, video.frameRate));
        EXPECT_OK(streams->GetAudioStreamInfoEx(0, &audio));
        // The index counts audio streams alone: this is the third pin of the splitter, yet its
        // index is 0.
        EXPECT_EQ(std::tuple(8000u, 1.5, 0u), std::tuple(audio.samplesPerSecond, audio.duration, audio.streamIndex));
        EXPECT_OK(streams->GetAudioStreamInfo(1, &audio));
        // The missing duration has to come out as 0.0 and not as the 1.5 s read into the same
        // structure just before.
        EXPECT_EQ(std::tuple(44'100u, 0.0, 1u), std::tuple(audio.samplesPerSecond, audio.duration, audio.streamIndex));
        EXPECT_HR(E_INVALIDARG, streams->GetVideoStreamInfo(1, &video));
        EXPECT_HR(E_INVALIDARG, streams->GetAudioStreamInfo(-1, &audio));
    }

    // Members are destroyed in reverse order, so the detector's interfaces are released before the
    // fake classes and the folder.
    TempFolder folder;
    FakeClasses classes;
    std::wstring loaded;
    ComPtr<IPlayerMediaAnalyzer> detector;
    ComPtr<IQelvoSourceMediaInfo> streams;
    ComPtr<IPlayerDVDInfo> disc;
};

TEST_F(MediaDetector, TriesTheChainsOfTheExtensionInOrder)
{
    // This splitter accepts the reader but has no output, so a successful connection alone must
    // not end the search. The capitals in the file name must not hide the extension either.
    classes.Add(CLSID_Mpeg2ProgramSplitter, [](FakeFilter& findsNoStream) { findsNoStream.AddInput(); });
    classes.Add(CLSID_MPEG1Splitter, MakeSplitter);
    ASSERT_OK(Analyze(L"clip.MPG"));
    EXPECT_EQ((Ids{GUID_NULL, CLSID_AsyncReader, CLSID_MPEG1Splitter, GUID_NULL}), FoundIds());
    ExpectStreams();

    // CLSID_MPEG1Splitter can still be created here, so the result shows which of the two is
    // preferred for this extension.
    classes.Add(CLSID_ZAR9MpegSplitter, MakeSplitter);
    ASSERT_OK(Analyze(L"clip.vob"));
    EXPECT_EQ(CLSID_ZAR9MpegSplitter, FoundIds()[2]);

    EXPECT_OK(detector->IsMediaFile());
    EXPECT_HR(S_FALSE, detector->IsDVD());
    LONGLONG duration = 0;
    EXPECT_HR(E_FAIL, disc->GetTitleDuration(0, 0, &duration, 0));

    // Five bytes hold four characters and the terminator. The call fails with the code of
    // ERROR_INSUFFICIENT_BUFFER, yet fills the buffer with "Medi" and reports a length of 10, more
    // than was copied.
    char cut[5];
    DWORD length = 0;
    EXPECT_HR(HRESULT(0x8007007A), detector->GetSourceKindName(cut, sizeof(cut), &length));
    EXPECT_STREQ("Medi", cut);
    EXPECT_EQ(10u, length);
}

TEST_F(MediaDetector, ASourceThatLoadsItselfIsReportedAsTheSplitter)
{
    // It has all the streams but fails to load the file, so the detector has to discard it and go
    // on to CLSID_MovSource.
    classes.Add<FakeFileSource>(CLSID_ZAR9Mp4Source, [](FakeFileSource& refuses) {
        AddStreams(refuses);
        refuses.onLoad = [](const std::wstring&) { return E_FAIL; };
    });
    classes.Add<FakeFileSource>(CLSID_MovSource, AddStreams);
    ASSERT_OK(Analyze(L"clip.mov"));
    // No separate reader takes part, which is why the second entry stays GUID_NULL.
    EXPECT_EQ((Ids{GUID_NULL, GUID_NULL, CLSID_MovSource, GUID_NULL}), FoundIds());
    ExpectStreams();
}

TEST_F(MediaDetector, DvInAnAviFileIsReadThroughTheDvSplitter)
{
    classes.Add(CLSID_AviSplitter, MakeInterleavedSplitter);
    classes.Add(CLSID_DVSplitter, MakeSplitter);
    ASSERT_OK(Analyze(L"tape.avi"));
    // The second splitter goes into the fourth entry, and the streams counted next are those
    // behind it, not the single interleaved pin.
    EXPECT_EQ((Ids{GUID_NULL, CLSID_AsyncReader, CLSID_AviSplitter, CLSID_DVSplitter}), FoundIds());
    ExpectStreams();
}

TEST_F(MediaDetector, ADvdFolderIsAnalysedThroughItsIfoFile)
{
    AddDisc(CLSID_ZAR9DvdSource);
    const std::wstring ifo = folder / L"VIDEO_TS" + kPathSeparator + L"VIDEO_TS.IFO";
    WriteWholeFile(ifo, "x");
    ASSERT_OK(detector->Analyze(folder.Path().c_str(), 0));
    EXPECT_EQ(ifo, loaded);
    EXPECT_EQ((Ids{kSourceKindDVD, GUID_NULL, CLSID_ZAR9DvdSource, GUID_NULL}), FoundIds());
    EXPECT_EQ("DVD Source", KindName());
    EXPECT_OK(detector->IsDVD());
    EXPECT_HR(S_FALSE, detector->IsMediaFile());

    LONGLONG duration = 0;
    EXPECT_OK(disc->GetChapterDuration(2, 5, 0, &duration));
    EXPECT_EQ(125 * kUnitsPerSecond, duration);
    EXPECT_HR(E_NOTIMPL, disc->Reserved6(0));

    // The fixture removed the MPEG splitters, so the disc source added above is what remains for
    // this file.
    ASSERT_OK(Analyze(L"no MPEG chain opens this.vob"));
    EXPECT_OK(detector->IsDVD());

    // The VIDEO_TS folder is still there, yet this file in the root is enough to have the folder
    // refused.
    WriteWholeFile(folder / L"VR_MANGR.IFO", "x");
    EXPECT_HR(E_INVALIDARG, detector->Analyze(folder.Path().c_str(), 0));
}

TEST_F(MediaDetector, ACdFolderIsAnalysedThroughItsFirstTrack)
{
    AddDisc(CLSID_ZAR9AudioCdSource);
    classes.Add(CLSID_WAVEParser, MakeSplitter);
    WriteWholeFile(folder / L"Track01.cda", "x");
    ASSERT_OK(detector->Analyze(folder.Path().c_str(), 0));
    EXPECT_EQ(folder / L"Track01.cda", loaded);
    // Unlike the DVD source, the CD source is reported as the source filter, because a parser
    // follows it as the splitter.
    EXPECT_EQ((Ids{kSourceKindAudioCD, CLSID_ZAR9AudioCdSource, CLSID_WAVEParser, GUID_NULL}), FoundIds());
    EXPECT_EQ("Audio-CD Source", KindName());
    EXPECT_OK(detector->IsAudioCD());

    LONGLONG duration = 0;
    EXPECT_OK(disc->GetTitleDuration(1, 0, &duration, 0));
    EXPECT_EQ(60 * kUnitsPerSecond, duration);
}

TEST_F(MediaDetector, TheGraphManagerFindsASplitterWhereTheTableHasNone)
{
    const ExoticSplitterRegistration registration;
    // Needed for the rounds with MakeInterleavedSplitter, whose DV output has to be split again
    // before ExpectStreams can hold.
    classes.Add(CLSID_DVSplitter, MakeSplitter);
    for (const auto makeSplitter : {MakeSplitter, MakeInterleavedSplitter}) {
        classes.Add(kExoticSplitter, makeSplitter);
        for (const wchar_t* name : {L"no extension", L"no chain opens this.mpg"}) {
            ASSERT_OK(Analyze(name));
            // A splitter found by the graph manager fills the first two entries, and the splitter
            // entries stay empty even when the DV splitter follows it.
            EXPECT_EQ((Ids{kExoticSplitter, kExoticSplitter, GUID_NULL, GUID_NULL}), FoundIds());
            EXPECT_EQ("", KindName());
            ExpectStreams();
        }
    }
}

// As Wine's AVI Splitter, which has no type for MPEG-4 video and cannot stream Cinepak; the graph manager would
// choose the exotic splitter.
TEST_F(MediaDetector, AMissingSplitterOrOneWithoutATypeForAStreamLeavesTheFileToTheGeneralSplitter)
{
    const ExoticSplitterRegistration registration;
    classes.Add(kExoticSplitter, MakeSplitter);
    classes.Add(CLSID_ZAR9GeneralSplitter, MakeSplitter);
    classes.Add(CLSID_AviSplitter, [](FakeFilter& splitter) {
        splitter.AddInput(TypesLike(MEDIATYPE_Stream));
        // An output without types stands for a stream that the splitter cannot describe. The good
        // audio pin beside it must not be enough to keep this splitter.
        splitter.AddOutput({});
        splitter.AddOutput({FakeAudioType()});
    });
    ASSERT_OK(Analyze(L"clip.avi"));
    EXPECT_EQ((Ids{CLSID_ZAR9GeneralSplitter, CLSID_ZAR9GeneralSplitter, GUID_NULL, GUID_NULL}), FoundIds());
    ExpectStreams();

    // The same where it offers Cinepak, which Wine's cannot deliver.
    classes.Add(CLSID_AviSplitter, [](FakeFilter& splitter) {
        splitter.AddInput(TypesLike(MEDIATYPE_Stream));
        splitter.AddOutput({FakeVideoType(SubtypeFromFourCC("cvid"))});
    });
    ASSERT_OK(Analyze(L"clip.avi"));
    EXPECT_EQ((Ids{CLSID_ZAR9GeneralSplitter, CLSID_ZAR9GeneralSplitter, GUID_NULL, GUID_NULL}), FoundIds());

    // The same where the splitter of the extension is missing.
    const ScopedClass missing(CLSID_MatroskaSplitter, [](IUnknown*, HRESULT* result) -> CUnknown* {
        *result = REGDB_E_CLASSNOTREG;
        return nullptr;
    });
    ASSERT_OK(Analyze(L"clip.mkv"));
    EXPECT_EQ((Ids{CLSID_ZAR9GeneralSplitter, CLSID_ZAR9GeneralSplitter, GUID_NULL, GUID_NULL}), FoundIds());

    // The same where the graph manager's own choice is such a splitter.
    classes.Add(kExoticSplitter, [](FakeFilter& splitter) {
        splitter.AddInput();
        splitter.AddOutput({});
    });
    ASSERT_OK(Analyze(L"no extension"));
    EXPECT_EQ((Ids{CLSID_ZAR9GeneralSplitter, CLSID_ZAR9GeneralSplitter, GUID_NULL, GUID_NULL}), FoundIds());
}

// As Wine's splitter on GStreamer, which decodes what it reads and shows no pin for a stream that it has no decoder
// for.
TEST_F(MediaDetector, ASplitterThatDecodesGivesWayToTheGeneralSplitterWhereThatFindsMoreStreams)
{
    const ExoticSplitterRegistration registration;
    classes.Add(CLSID_ZAR9GeneralSplitter, MakeSplitter);
    const CMediaType pictures = FakeVideoType(MEDIASUBTYPE_YV12, 640, 360);
    const CMediaType sound = FakeAudioType();
    // The general splitter finds three streams. One decoded sound stream is fewer, so the general
    // splitter wins; three decoded streams are a tie, which leaves the exotic one in place. The
    // last row also has one stream, but its format tag 0x55 is compressed audio that was passed on
    // undecoded, so no comparison displaces it.
    const struct {
        const char* exotic;
        std::vector<CMediaType> outputs;
        CLSID chosen;
    } cases[] = {
        {"decodes the sound alone", {sound}, CLSID_ZAR9GeneralSplitter},
        {"decodes as many streams", {pictures, sound, sound}, kExoticSplitter},
        {"passes on the one stream that it finds", {FakeAudioType(0x55, 1, 8000)}, kExoticSplitter},
    };
    for (const auto& [exotic, outputs, chosen] : cases) {
        classes.Add(kExoticSplitter, [&outputs](FakeFilter& splitter) {
            splitter.AddInput();
            for (const CMediaType& type : outputs)
                splitter.AddOutput({type});
        });
        ASSERT_OK(Analyze(L"no extension")) << exotic;
        EXPECT_EQ((Ids{chosen, chosen, GUID_NULL, GUID_NULL}), FoundIds()) << "The exotic splitter " << exotic;
    }
}

TEST_F(MediaDetector, ARenderedSourceThatParsesItsFileIsItsOwnDemultiplexer)
{
    // Replaces the fixture's reader by one whose pins already carry the separate streams, so no
    // splitter is needed before the renderer.
    classes.Add<FakeFileSource>(CLSID_AsyncReader, AddStreams);
    ASSERT_OK(Analyze(L"clip.unknown"));
    EXPECT_EQ((Ids{CLSID_AsyncReader, CLSID_AsyncReader, GUID_NULL, GUID_NULL}), FoundIds());
    ExpectStreams();
}

TEST_F(MediaDetector, AFailureLeavesNoResults)
{
    // A successful analysis comes first, so that there are results which the failing one has to
    // clear.
    classes.Add(CLSID_ZAR9MpegSplitter, MakeSplitter);
    ASSERT_OK(Analyze(L"clip.mpg"));
    EXPECT_TRUE(FAILED(Analyze(L"letter.txt")));
    EXPECT_EQ(Ids(4), FoundIds());
    EXPECT_EQ("", KindName());
    // Starting from -1 shows that the call really writes the 0.
    LONG count = -1;
    EXPECT_OK(streams->GetVideoStreamCount(&count));
    EXPECT_EQ(0, count);

    EXPECT_HR(E_POINTER, detector->Analyze(nullptr, 0));
    EXPECT_HR(E_INVALIDARG, detector->Analyze(L"", 0));
    EXPECT_HR(E_FAIL, Analyze(L"MENU.IFO"));
}

TEST(ContainerFormats, AnswerOutsideTheirListsWithEmptyEntries)
{
    const CContainerFormatTable table;
    // The indices just outside either end of the table, -1 and the record count, have to yield a
    // record without extensions.
    for (const int32_t index : {-1, table.GetRecordCount()})
        EXPECT_EQ(0, table.GetRecord(index).GetExtensionCount());
    const CContainerFormatRecord& avi = table.GetRecord(0);
    EXPECT_TRUE(avi.GetExtension(1) == L"divx" && avi.GetExtension(2) == L"ERROR");
    EXPECT_TRUE(avi.GetFilterChain(avi.GetFilterChainCount()).filters.empty());
}

} // namespace
