// What all writers share, seen through the AVI and FLV writers.
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/writers/AviWriter.h"
#include "Qelvo2/writers/FakeEncoders.h"
#include "Qelvo2/writers/FakeMuxers.h"
#include "Qelvo2/writers/FlvWriter.h"
#include "Qelvo2/writers/WriterFixture.h"
#include "support/Files.h"
#include "support/TraceRecorder.h"

using namespace component;
using testing::HasSubstr;

namespace {

constexpr wchar_t kMuxer[] = L"ZAR9 Avi Writer";
constexpr wchar_t kRenderer[] = L"QV TRnd";

// The fakes are installed under the class ids that the writers ask for, so a chain is built
// without a real codec. MPEG-4 video and FLAC audio are chosen in the shared format; a test that
// needs other settings must change them before Prepare hands them to the writer.
class BaseWriter : public WriterFixture {
protected:
    BaseWriter()
    {
        Install<FakeAviMuxer>(kAviWriter);
        Install<FakeFileSink<>>(kFlvMuxer);
        // Only the renderer reports 111. A test gives the muxer 222, and the number that comes
        // back tells which of the two the writer asked.
        Install<FakeSink>(kTestRenderer, [](FakeSink& renderer) { renderer.position = 111; });
        Install<FakeMpeg4Encoder>(kMpeg4Encoder);
        Install<FakeEncoder>(kFlacEncoder);
        Video<CQelvoBECmVideoSettingZAR9>();
        Audio<CQelvoBECmAudioSettingsFLAC>();
    }

    /// An AVI writer with a video and an audio stream, and a source with a pin for each.
    void Prepare()
    {
        ASSERT_OK(Create<CQelvoBEAviWriter>(Container::Avi));
        ASSERT_OK(AddStream(format->m_CmVideo));
        ASSERT_OK(AddStream(format->m_CmAudio));
        // The video pin has to come first, because tests reach it as source->outputs[0].
        OfferVideo();
        OfferAudio();
    }

    LONGLONG Position()
    {
        LONGLONG current = -1;
        EXPECT_OK(writer->GetPositions(&current, nullptr));
        return current;
    }

    const LinkSet kEncodedLinks = {"Source>ZAR9 Video Encoder:0", "ZAR9 Video Encoder>ZAR9 Avi Writer:0",
                                   "Source>ZAR9 Audio Encoder:0", "ZAR9 Audio Encoder>ZAR9 Avi Writer:1"};
};

TEST_F(BaseWriter, OnePassPutsEncodersBeforeTheMuxerAndTakesThemAwayAgain)
{
    Prepare();
    ASSERT_OK(AddStream(format->m_CmAudio)); // The source has no pin for this one.
    ASSERT_OK(Connect());
    // A chain that is already connected answers S_FALSE, and the links checked next show that
    // nothing was connected twice.
    EXPECT_HR(S_FALSE, Connect());
    EXPECT_EQ(kEncodedLinks, Links());

    writer.reset();
    EXPECT_EQ(1u, FiltersOf(*root.GetGraph()->GetFilterGraph2()).size());
}

TEST_F(BaseWriter, AudioTakesTheFirstInputsWhenThereIsNoVideo)
{
    ASSERT_OK(Create<CQelvoBEFlvWriter>(Container::Flv));
    ASSERT_OK(AddStream(format->m_CmVideo));
    ASSERT_OK(AddStream(format->m_CmAudio));
    // The change comes between two AddStream calls and touches only the second stream: the first
    // still gets its encoder. The video stream finds no pin and uses up no input number, so the
    // encoded audio is on input 0 and the direct audio on input 1.
    format->m_CmAudio.bDirectStream.value = true;
    ASSERT_OK(AddStream(format->m_CmAudio));
    OfferAudio();
    OfferAudio();

    ASSERT_OK(Connect());
    EXPECT_EQ(
        (LinkSet{"Source>ZAR9 Audio Encoder:0", "ZAR9 Audio Encoder>ZAR9 FLV Muxer:0", "Source>ZAR9 FLV Muxer:1"}),
        Links());
}

TEST_F(BaseWriter, DirectVideoKeepsItsTypeAndHasOnePass)
{
    format->m_CmVideo.bDirectStream.value = true;
    Prepare();
    // RGB24 now stands before YV12 in the pin's list. A writer that simply took the first type
    // would fail the last check.
    MediaTypes& offered = source->outputs[0]->types;
    offered.insert(offered.begin(), FakeVideoType(MEDIASUBTYPE_RGB24));

    // Without an encoder there is nothing to gather statistics, so both numbered passes are
    // refused. The refusals must leave the writer able to connect in a single pass.
    EXPECT_HR(E_INVALIDARG, Connect(Pass::First));
    EXPECT_HR(E_INVALIDARG, Connect(Pass::Second));
    ASSERT_OK(Connect());
    EXPECT_EQ(1u, Links().count("Source>ZAR9 Avi Writer:0"));
    EXPECT_EQ(MEDIASUBTYPE_YV12, source->outputs[0]->Type().subtype);
}

TEST_F(BaseWriter, TwoPassesSwapTheRendererForTheMuxerBehindOneEncoder)
{
    Prepare();
    Find<FakeAviMuxer>(kMuxer).position = 222;
    EXPECT_EQ(222, Position());

    // The first pass links the video alone: the audio waits for the second pass, and the muxer is
    // out of the graph so that no filter has its name.
    ASSERT_OK(Connect(Pass::First));
    EXPECT_EQ((LinkSet{"Source>ZAR9 Video Encoder:0", "ZAR9 Video Encoder>QV TRnd:0"}), Links());
    EXPECT_FALSE(Named(kMuxer));
    EXPECT_EQ(111, Position());

    ASSERT_OK(Connect(Pass::Second));
    EXPECT_EQ(kEncodedLinks, Links());
    EXPECT_FALSE(Named(kRenderer));
    EXPECT_EQ(222, Position());
    EXPECT_HR(S_FALSE, Connect(Pass::Second));

    // Each pass sends the encoder three records, and the middle one carries the settings: 0 to 2
    // belong to the first pass and 3 to 5 to the second, hence 1 and 4. Finding both in one list
    // shows that the encoder was kept between the passes.
    const auto& records = Find<FakeMpeg4Encoder>(L"ZAR9 Video Encoder").records;
    EXPECT_EQ(EncoderPass::First, records.at(1).pass);
    EXPECT_EQ(EncoderPass::Second, records.at(4).pass);
}

TEST_F(BaseWriter, TheStatisticsGoWithAllThatTheEncoderPutBesideThem)
{
    const TempFolder folder;
    // The name begins like that of the statistics, so a clean-up that went by "video" alone would
    // delete this file too.
    WriteWholeFile(folder / L"video.log", "Somebody else's");
    Prepare();
    // The folder is passed without its last character, the separator. The writer has to put it
    // back, or the files below would land beside the folder and not be counted in it.
    ASSERT_OK(writer->SetOutputFolder(folder.Path().substr(0, folder.Path().size() - 1).c_str()));
    ASSERT_OK(Connect(Pass::First));

    const std::wstring name = Widen(Find<FakeMpeg4Encoder>(L"ZAR9 Video Encoder").records.at(1).statisticsFile);
    // The test plays the encoder's part and writes three files under the statistics name; with
    // video.log that makes four.
    for (const wchar_t* suffix : {L"", L".temp", L".mbtree.temp"})
        WriteWholeFile(name + suffix, "statistics");
    EXPECT_EQ(4u, folder.List().size());

    writer.reset();
    EXPECT_THAT(folder.List(), testing::ElementsAre(L"video.log"));
}

TEST_F(BaseWriter, AnAnalysisPassNamesNoFileAndEncodesNothing)
{
    format->m_CmVideo.bAnalysisPass.value = true;
    Prepare();
    ASSERT_OK(writer->SetOutputFile(L"clip.avi", 0));
    EXPECT_EQ(L"", Find<FakeAviMuxer>(kMuxer).file);

    // The source goes straight to the renderer, with no encoder between them and no audio link.
    ASSERT_OK(Connect());
    EXPECT_EQ((LinkSet{"Source>QV TRnd:0"}), Links());
    EXPECT_EQ(111, Position());
}

TEST_F(BaseWriter, AFailedStepIsTracedAndCanBeTriedAgain)
{
    Prepare();
    const TraceRecorder trace;
    // An entry refuses one matching call and is then used up, which is why the second Connect gets
    // through. This one hits the middle of the encoder's three records, when part of the chain is
    // already linked; the second try must still end with the full set of links.
    record.refusals = {"3(5,0)"};
    EXPECT_HR(kRefused, Connect());
    EXPECT_THAT(trace.Text(), testing::AllOf(HasSubstr("0x80004004"), HasSubstr("CQelvoBEAviWriter")));
    EXPECT_OK(Connect());
    EXPECT_EQ(kEncodedLinks, Links());
}

TEST_F(BaseWriter, RefusesWhatItCannotWorkWith)
{
    writer = std::make_unique<CQelvoBEAviWriter>(&root);
    EXPECT_HR(E_POINTER, writer->Create(nullptr));
    EXPECT_HR(E_INVALIDARG, writer->Create(&format->m_CmVideo));
    // The entry in force gets a value that stands for no container, as a damaged profile could
    // have.
    format->eContainerFormat.GetEntryByValue(int32_t(format->eContainerFormat.GetValue()))->lValue = 255;
    EXPECT_HR(E_INVALIDARG, writer->Create(format.get()));

    std::wstring name;
    // No Create has succeeded, so there is no muxer, and every call in the list must say so with
    // E_POINTER.
    for (const HRESULT result : {Connect(), writer->Validate(), writer->SetOutputFile(L"a", 0),
                                 writer->GetOutputFile(name), writer->GetPositions(nullptr, nullptr)})
        EXPECT_HR(E_POINTER, result);

    const CQelvoBEDestStream subpicture;
    EXPECT_HR(S_FALSE, writer->AddDestStream(&subpicture));
    EXPECT_HR(E_FAIL, AddStream(*format));
    EXPECT_HR(E_POINTER, AddStream(CQelvoBECmAudioSettings()));
}

TEST_F(BaseWriter, TheFileGetsTheContainersExtension)
{
    Prepare();
    // The folder has 3 + 200 + 1 = 204 characters. With 52 more and ".avi" the path has 260, the
    // longest that is accepted; with 53 it would have 261.
    const std::wstring folder = L"d:\\" + std::wstring(200, L'f') + L"\\";
    // Only a dot in the last part of the path starts an extension: the one in "films.old" stays,
    // and "a.b.c" loses just its ".c".
    const std::tuple<std::wstring, HRESULT, std::wstring> cases[] = {
        {L"d:\\out\\clip.mkv", S_OK, L"d:\\out\\clip.avi"},
        {L"/films.old/clip", S_OK, L"/films.old/clip.avi"},
        {L"d:\\films.old\\a.b.c", S_OK, L"d:\\films.old\\a.b.avi"},
        {folder + std::wstring(52, L'n'), S_OK, folder + std::wstring(52, L'n') + L".avi"},
        {folder + std::wstring(53, L'n'), E_OUTOFMEMORY, L""},
        {L"a." + std::wstring(255, L'e'), E_FAIL, L""},
    };
    FakeAviMuxer& muxer = Find<FakeAviMuxer>(kMuxer);
    for (const auto& [path, result, expected] : cases) {
        // Clearing the muxer's name keeps a refused path from passing with the name of the case
        // before it, and "stale" shows whether GetOutputFile writes its result at all.
        muxer.file.clear();
        std::wstring name = L"stale";
        EXPECT_HR(result, writer->SetOutputFile(path.c_str(), AM_FILE_OVERWRITE));
        EXPECT_OK(writer->GetOutputFile(name));
        EXPECT_EQ(expected, name);
    }
    EXPECT_EQ(DWORD(AM_FILE_OVERWRITE), muxer.mode);
}

TEST_F(BaseWriter, TheOutputNameCanBeLearntBeforeTheMuxerHasIt)
{
    ASSERT_OK(Create<CQelvoBEFlvWriter>(Container::Flv));
    const auto& muxer = Find<FakeFileSink<>>(L"ZAR9 FLV Muxer");
    std::wstring name;
    ASSERT_OK(writer->MakeOutputName(L"clip.avi", name));
    EXPECT_EQ(L"clip.flv", name);
    EXPECT_EQ(L"", muxer.file);

    ASSERT_OK(writer->SetOutputFile(L"other.avi", 0));
    ASSERT_OK(writer->GetOutputFile(name));
    EXPECT_EQ(L"other.flv", name);
    EXPECT_EQ(L"other.flv", muxer.file);
}

TEST_F(BaseWriter, SizeLimitsLeaveRoomToEndTheFile)
{
    // Up to 4 MB the limit is lowered by 300 KB: 1048576 - 307200 = 741376. From 5 MB on it is
    // lowered by one percent: 5242880 * 0.99 gives 5190451. A negative size counts as no limit.
    const std::pair<int64_t, int64_t> cases[] = {{INT64_MIN, 0}, {0, 0},       {1, 741376},
                                                 {4, 3887104},   {5, 5190451}, {700, 726663168}};
    for (const auto& [megabytes, bytes] : cases) {
        format->llSplittingSize.value = megabytes;
        ASSERT_OK(Create<CQelvoBEAviWriter>(Container::Avi));
        EXPECT_EQ("3(" + std::to_string(bytes) + ")", record.Take());
    }
    // The largest size must not overflow on its way from megabytes to bytes and come out small or
    // negative.
    EXPECT_GT(writer->GetSizeLimitBytes(INT64_MAX), INT64_MAX / 2);
}

TEST_F(BaseWriter, PositionsGoToTheMuxerAndThenToTheGraph)
{
    Prepare();
    ASSERT_OK(Connect());
    // Drops what Connect noted, so that only the two seeks are compared.
    record.Take();
    ASSERT_OK(writer->SetPositions(10, 20));
    EXPECT_EQ("seek(10,20) seek(10,20)", record.Take());
}

TEST_F(BaseWriter, FrameSizesAreAlignedAndMayKeepTheAspect)
{
    Prepare();
    IPin* pin = &Offer(FakeVideoType(MEDIASUBTYPE_YV12, 720, 480));
    using Size = std::tuple<int32_t, int32_t, bool>;
    // Width and height are copies that the writer overwrites. When x and y are both 0, the aspect
    // comes from the pin's 720x480 frame.
    const auto sizeFor = [&](int32_t width, int32_t height, bool keepAspect, int64_t x = 0, int64_t y = 0) {
        bool changed = false;
        EXPECT_OK(writer->CalcOutputFrameSize(width, height, pin, changed, keepAspect, x, y));
        return Size(width, height, changed);
    };
    // Sizes go to the nearest multiple of four: 722x479 becomes 720x480 and 723 becomes 724. The
    // flag compares the result with the source frame, not with the size asked for, so the first
    // case counts as unchanged.
    EXPECT_EQ(Size(720, 480, false), sizeFor(722, 479, false));
    EXPECT_EQ(Size(724, 480, true), sizeFor(723, 481, false));
    // With the aspect kept, the height passed in is ignored: 360 * 480 / 720 = 240, and 640 * 9 /
    // 16 = 360.
    EXPECT_EQ(Size(360, 240, true), sizeFor(360, 1, true));
    EXPECT_EQ(Size(640, 360, true), sizeFor(640, 1, true, 16, 9));
}

} // namespace
