// What each writer tells its muxer, and which streams it takes.
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/writers/AudioWriter.h"
#include "Qelvo2/writers/AviWriter.h"
#include "Qelvo2/writers/FakeEncoders.h"
#include "Qelvo2/writers/FakeMuxers.h"
#include "Qelvo2/writers/FlacWriter.h"
#include "Qelvo2/writers/FlvWriter.h"
#include "Qelvo2/writers/Mp4Writer.h"
#include "Qelvo2/writers/MpegWriter.h"
#include "Qelvo2/writers/WmfWriter.h"
#include "Qelvo2/writers/WriterFixture.h"
#include "support/TraceRecorder.h"

#include <thread>

using namespace component;
using enum Container;

namespace {

constexpr wchar_t kAsfMuxer[] = L"ZAR9 ASF/WMF Writer";

// Most tests here compare the text of the muxer's calls, each noted as a number with its arguments
// in brackets. The number belongs to the interface called, so the same number means different
// things for different muxers.
class Containers : public WriterFixture {
protected:
    Containers()
    {
        Install<FakeAviMuxer>(kAviWriter);
        Install<FakeAsfMuxer>(kAsfWriter);
        Install<FakeMp4Muxer>(kMp4Writer);
        Install<FakeMpegMuxer>(kMpegMuxer);
        Install<FakeMuxer>(kFlvMuxer);
        Install<FakeAudioMuxer>(kAudioWriter);
        Install<FakeMuxer>(kTestRenderer);
        Install<FakeMjpegEncoder>(kMjpegEncoder);
    }

    /// The muxer's calls during Create, and the file that "clip.x" becomes.
    template <class Writer>
    std::string Created(Container container)
    {
        // Empties the record first, so that the text returned holds only the calls of this writer.
        record.Take();
        EXPECT_OK(Create<Writer>(container));
        std::wstring name;
        // No container uses the extension "x", so the name that comes back shows whether the
        // writer put in its own.
        EXPECT_OK(writer->SetOutputFile(L"clip.x", 0));
        EXPECT_OK(writer->GetOutputFile(name));
        return record.Take() + " " + Narrow(name);
    }

    /// Whether the writer takes 0, 1 and 2 streams with these settings: a "y" or "n" for each.
    template <class Writer>
    std::string Takes(Container container, const CPSDOM& settings)
    {
        EXPECT_OK(Create<Writer>(container));
        std::string answers;
        for (int count = 0; count < 3; ++count) {
            // The question comes before the stream is added, so the three answers are for 0, 1 and
            // 2 streams. The writer is left with three.
            answers += writer->Validate() == S_OK ? 'y' : 'n';
            EXPECT_OK(AddStream(settings));
        }
        return answers;
    }

    /// Creates the writer and gives it the streams for which an encoder is chosen.
    template <class Writer>
    void Prepare(Container container)
    {
        ASSERT_OK(Create<Writer>(container));
        // The results are not checked on purpose: settings without a chosen encoder are refused,
        // and the writer goes on without that stream.
        AddStream(format->m_CmVideo);
        AddStream(format->m_CmAudio);
        record.Take();
    }
};

TEST_F(Containers, EachTakesItsOwnNumberOfStreams)
{
    Video<CQelvoBECmVideoSettingMJPEG>();
    Audio<CQelvoBECmAudioSettingsPCMEncoder>();
    // "nyn" stands for exactly one main stream, "yyn" for one that may be left out, and "yyy" for
    // a writer that also takes two videos.
    EXPECT_EQ("nyn", Takes<CQelvoBEAviWriter>(Avi, format->m_CmVideo));
    EXPECT_EQ("nyn", Takes<CQelvoBEWmfWriter>(Asf, format->m_CmVideo));
    EXPECT_EQ("yyn", Takes<CQelvoBEMp4Writer>(Mp4, format->m_CmVideo));
    EXPECT_EQ("yyn", Takes<CQelvoBEFlvWriter>(Flv, format->m_CmVideo));
    EXPECT_EQ("yyy", Takes<CQelvoBEMpegWriter>(Dvd, format->m_CmVideo));
    EXPECT_EQ("nyn", Takes<CQelvoBEAudioWriter>(Wave, format->m_CmAudio));
    EXPECT_EQ("nyn", Takes<CQelvoBEAudioWriterFLAC>(Flac, format->m_CmAudio));
    // The last writer still holds three audio streams, and Connect must refuse what Validate
    // refuses.
    EXPECT_HR(E_INVALIDARG, Connect());
}

TEST_F(Containers, AWriterRefusesTheContainersOfOthers)
{
    EXPECT_HR(E_INVALIDARG, Create<CQelvoBEWmfWriter>(Avi));
    EXPECT_HR(E_INVALIDARG, Create<CQelvoBEMp4Writer>(Avi));
    EXPECT_HR(E_INVALIDARG, Create<CQelvoBEMpegWriter>(Mp4));
    // The audio writer tells a container that it knows but does not write from one that is not its
    // own.
    EXPECT_HR(E_NOTIMPL, Create<CQelvoBEAudioWriter>(Mp4Audio));
}

TEST_F(Containers, ASourceWithoutTheMainStreamFailsTheJob)
{
    Video<CQelvoBECmVideoSettingMJPEG>();
    Audio<CQelvoBECmAudioSettingsPCMEncoder>();
    // The source has a video pin only, while both audio writers were given an audio stream. Adding
    // the stream succeeds; the lack of a pin shows only in Connect.
    OfferVideo();
    Prepare<CQelvoBEAudioWriter>(Wave);
    EXPECT_HR(E_INVALIDARG, Connect());
    Prepare<CQelvoBEAudioWriterFLAC>(Flac);
    EXPECT_HR(E_INVALIDARG, Connect());

    // From here on the source offers audio only, and now the AVI writer lacks its main stream.
    connections.Clear();
    OfferAudio();
    Prepare<CQelvoBEAviWriter>(Avi);
    EXPECT_HR(E_INVALIDARG, Connect());
}

TEST_F(Containers, MpegHasAModeForEachVariantAndCountsInKilobytes)
{
    // 700 MB less one percent are 726663168 bytes, and 726663168 / 1024 = 709632 is what the muxer
    // gets.
    format->llSplittingSize.value = 700;
    for (const auto& [container, mode] :
         {std::pair{Mpeg1, 1}, {Vcd, 2}, {Mpeg2, 3}, {Svcd, 4}, {Mvcd, 5}, {Dvd, 6}, {Ts, 7}, {HdTs, 7}})
        EXPECT_EQ(FormatText("3(0) 5(%d) 7(709632) clip.mpg", mode), Created<CQelvoBEMpegWriter>(container));
    // So large a size would not fit the muxer's 32-bit count of kilobytes. It is held at
    // 2147483647 and does not wrap round to a small or negative limit.
    format->llSplittingSize.value = int64_t{1} << 40;
    EXPECT_EQ("3(0) 5(6) 7(2147483647) clip.mpg", Created<CQelvoBEMpegWriter>(Dvd));

    // The result is larger than 32 bits can hold, so the muxer's kilobytes must be widened before
    // they are multiplied by 1024.
    EXPECT_EQ(5'120'000'000, writer->GetBytesWritten());
    EXPECT_EQ(77, writer->GetMuxerStatistic());
    record.refusals = {"9()"};
    // A failure comes back as the error code itself in place of a count. The audio writer answers
    // -1 instead, so a caller should treat any negative number as a failure.
    EXPECT_EQ(kRefused, writer->GetBytesWritten());
}

TEST_F(Containers, Mp4HasAModeAndAnExtensionForEachVariant)
{
    format->eContainerFormat.Choose(Mp4);
    format->bMP4UseHintTracks.value = true;
    const auto mp4With = [&](const char* extension) {
        format->sFileExt.value = extension;
        return Created<CQelvoBEMp4Writer>(Mp4);
    };
    EXPECT_EQ("4(1) 8(1) clip.mp4", mp4With("mp4"));
    // A dot at the start of the extension is not doubled, and a letter outside ASCII survives the
    // way into the wide file name.
    EXPECT_EQ("4(1) 8(1) clip.m\u00E9v", mp4With(".m\u00E9v"));
    EXPECT_EQ("4(1) 8(1) clip.x", mp4With(""));

    // The variant's own number goes to the muxer as its mode, and only 4 changes the extension to
    // "3g2". The flag for hint tracks is still set but leads to no 8(1) here.
    for (const auto& [variant, calls] :
         {std::pair{2, "4(2) clip.3gp"}, {4, "4(4) clip.3g2"}, {5, "4(5) clip.3gp"}, {6, "4(6) clip.3gp"}}) {
        ASSERT_OK(format->e3GPPSpecification.SetChoiceByValue(variant));
        EXPECT_EQ(calls, Created<CQelvoBEMp4Writer>(ThreeGpp));
    }
    // The limit is sent only when there is one. One megabyte becomes 741376 bytes, by the same
    // rule as in the AVI writer.
    format->llSplittingSize.value = 1;
    EXPECT_EQ("4(3) 6(741376) clip.MP4", Created<CQelvoBEMp4Writer>(Psp));
}

TEST_F(Containers, TheExtensionOfAProfileCannotLeadElsewhere)
{
    format->eContainerFormat.Choose(Mp4);
    // An extension is appended to a path, so separators would lead to another folder, and on
    // Windows a colon would name a stream inside a file. Create accepts the profile; the refusal
    // comes when the file name is made.
    for (const char* extension : {"/../../elsewhere", "x\\..\\..\\elsewhere", "mp4:stream"}) {
        format->sFileExt.value = extension;
        ASSERT_OK(Create<CQelvoBEMp4Writer>(Mp4));
        std::wstring name;
        EXPECT_HR(E_INVALIDARG, writer->SetOutputFile(L"out/clip.mp4", 0));
        EXPECT_OK(writer->GetOutputFile(name));
        EXPECT_EQ(L"", name);
    }
}

TEST_F(Containers, Mp4GetsChaptersAndTagsFromTheJob)
{
    Prepare<CQelvoBEMp4Writer>(Mp4);
    CQelvoBEJobEntry job;
    // A job without sources has nothing to take chapters or tags from.
    EXPECT_HR(E_INVALIDARG, writer->SetChapters(&job));
    EXPECT_HR(E_INVALIDARG, writer->SetMetadata(&job));

    CQelvoBESourceSegment segment;
    segment.cMetaArtist = "A";
    segment.cMetaTitle = "T";
    segment.cMetaComment = "C";
    // The segment is used for both sources with only its bookmarks changed, so each source has the
    // same three tags.
    for (const std::vector<int64_t>& bookmarks : {std::vector<int64_t>{100, 200}, {50}}) {
        CQelvoBEOneFileSource input;
        segment.vBookmark = bookmarks;
        input.AddSegment(segment);
        job.AddSource(input);
    }
    // The chapters are sent although the answer is S_FALSE. The 50 of the second source arrives as
    // it is, with nothing added for the source before it.
    EXPECT_HR(S_FALSE, writer->SetChapters(&job));
    EXPECT_OK(writer->SetMetadata(&job));
    EXPECT_EQ("9(100) 9(200) 9(50) 14(A) 15(T) 16(C) 14(A) 15(T) 16(C)", record.Take());

    const std::string fitting(258, 't');
    job.GetMediaComment().SetValue("title", (fitting + "\u00E9").c_str());
    job.GetMediaComment().SetValue("comment", (fitting + "ab").c_str());
    EXPECT_OK(writer->SetMetadata(&job));
    EXPECT_THAT(record.Take(), testing::StartsWith("14() 15(" + fitting + ") 16(" + fitting + "a) 14()"));
}

TEST_F(Containers, WmvDescribesItsStreamsByteForByte)
{
    format->llSplittingSize.value = 2;
    EXPECT_EQ("3(1789952) clip.wmv", Created<CQelvoBEWmfWriter>(Wmv));

    auto& video = Video<CQelvoBECmVideoSettingWMV>();
    auto& audio = Audio<CQelvoBECmAudioSettingsWMAEncoder>();
    // A small number in the first field of the GUID makes it easy to find: it turns up as the word
    // at offset 8 of the record.
    video.guidEncoder = {11, 0, 0, {}};
    video.iBitrate.value = 500;
    video.iKFInterval.value = 75;
    audio.guidEncoder = {22, 0, 0, {}};
    audio.eStereoMode.Choose(StereoMode::Mono);
    Prepare<CQelvoBEWmfWriter>(Wmv);
    // A negative height marks a picture stored from the top down; the record must hold 480. The
    // picture aspect of 640 to 360 is kept apart from the frame size, at offsets 376 and 380.
    Offer(FakeVideoType(MEDIASUBTYPE_YV12, 640, -480))
        .types[0]
        .FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2)
        ->dwPictAspectRatioY = 360;
    OfferAudio();

    ASSERT_OK(Connect());
    // The video goes with 6() and the audio with 7(), between the 3() that begins the profile and
    // the 5() that ends it.
    EXPECT_EQ("3() 6() 7() 5()", record.Take());
    EXPECT_EQ((LinkSet{"Source>ZAR9 ASF/WMF Writer:0", "Source>ZAR9 ASF/WMF Writer:1"}), Links());

    // The double 25.0 is 0x4039000000000000. Its low half is zero and so does not appear among the
    // words; only the high half, at offset 364, is listed.
    constexpr int32_t kHighWordOf25 = 0x40390000;
    const auto& muxer = Find<FakeAsfMuxer>(kAsfMuxer);
    // Each pair is a byte offset and the word found there. A field that moves, as by a change of
    // packing, shows up as a different offset. The bitrate of 500 arrives as 500'000.
    EXPECT_EQ((Words{{0, 936},
                     {4, 1},
                     {8, 11},
                     {348, 500'000},
                     {352, 3000},
                     {356, 100},
                     {364, kHighWordOf25},
                     {368, 640},
                     {372, 480},
                     {376, 640},
                     {380, 360},
                     {384, 75}}),
              WordsOf(muxer.video.at(0)));
    // Two 16-bit fields share a word, the first in the low half: at 376 the format tag 0x0162 with
    // one channel above it, for Mono, and at 388 the block size 5945 with 16 bits a sample above
    // it.
    EXPECT_EQ((Words{{0, 888},
                     {4, 1},
                     {8, 22},
                     {348, 3000},
                     {372, 18},
                     {376, 1 << 16 | 0x0162},
                     {380, 44100},
                     {384, 16000},
                     {388, 16 << 16 | 5945}}),
              WordsOf(muxer.audio.at(0)));
}

TEST_F(Containers, WmvSendsExtraDataOnlyWhenAllOfItFits)
{
    // The record has room for 512 bytes. One more and nothing is sent, since a cut block would be
    // of no use to a decoder.
    for (const auto& [size, sent] : {std::pair{512u, 512u}, {513, 0}}) {
        NewJob();
        Video<CQelvoBECmVideoSettingWMV>();
        format->dFrameRate.value = 12.5;
        Prepare<CQelvoBEWmfWriter>(Wmv);
        CMediaType type(MEDIATYPE_Video, MEDIASUBTYPE_YV12);
        type.SetFormat(FORMAT_VideoInfo, VIDEOINFOHEADER{}, std::vector<BYTE>(size, 0xAB));
        Offer(type);

        ASSERT_OK(Connect());
        const AsfVideoRecord& video = Find<FakeAsfMuxer>(kAsfMuxer).video.at(0);
        EXPECT_EQ(sent, video.extraDataSize);
        // Counting the bytes as well as reading the size shows that the data itself was copied.
        EXPECT_EQ(sent, std::ranges::count(video.extraData, 0xAB));
        EXPECT_EQ(12.5, video.frameRate);
    }
}

TEST_F(Containers, WmvLeavesOtherAudioOutOfTheProfileAndPrefersTheListedVideoType)
{
    Video<CQelvoBECmVideoSettingWMV>();
    Audio<CQelvoBECmAudioSettingsPCMEncoder>();
    Prepare<CQelvoBEWmfWriter>(Wmv);
    FakeOutputPin& video = OfferVideo();
    // YUY2 is offered first, yet the connection must be made with YV12, the type on the writer's
    // list.
    video.types.insert(video.types.begin(), FakeVideoType(MEDIASUBTYPE_YUY2));
    OfferAudio();

    const TraceRecorder trace;
    ASSERT_OK(Connect());
    // There is no 7(), as the PCM stream is left out with a trace message, and Connect still
    // succeeds.
    EXPECT_EQ("3() 6() 5()", record.Take());
    EXPECT_THAT(trace.Text(), testing::HasSubstr("MakeCommonWMFProfile() Audio stream[0] is empty, continue..."));
    EXPECT_EQ(MEDIASUBTYPE_YV12, video.Type().subtype);
}

TEST_F(Containers, AsfTakesOtherEncodersOutsideItsProfile)
{
    EXPECT_EQ("3(0) clip.asf", Created<CQelvoBEWmfWriter>(Nintendo));
    // A bitrate of 1 is enough to recognise the encoder's own calls, 5(1) 7(1), behind the muxer's
    // 3() and 5().
    Video<CQelvoBECmVideoSettingMJPEG>().iBitrate.value = 1;
    OfferVideo();
    Prepare<CQelvoBEWmfWriter>(Wmv);
    EXPECT_HR(E_POINTER, Connect());

    // The profile is empty, and an empty one is fine but in WMV.
    Prepare<CQelvoBEWmfWriter>(Asf);
    ASSERT_OK(Connect());
    EXPECT_EQ("3() 5() 5(1) 7(1)", record.Take());
    EXPECT_EQ((LinkSet{"Source>ZAR9 Video Encoder:0", "ZAR9 Video Encoder>ZAR9 ASF/WMF Writer:0"}), Links());
}

TEST_F(Containers, AsfCanBeAbortedWhileTheWorkerIsInsideConnect)
{
    Video<CQelvoBECmVideoSettingWMV>();
    Prepare<CQelvoBEWmfWriter>(Asf);
    OfferVideo();
    auto& muxer = Find<FakeAsfMuxer>(kAsfMuxer);
    // Abort runs on another thread while Connect is still inside this callback, and join waits for
    // it. If Connect held a lock that Abort needs, the two would wait for each other and the test
    // would never end.
    muxer.inputs[0]->onConnect = [&] {
        std::thread([&] { EXPECT_OK(writer->Abort()); }).join();
        return S_OK;
    };
    ASSERT_OK(Connect());
    EXPECT_EQ(1, muxer.interruptions);
}

TEST_F(Containers, AudioFilesHaveAFormatEachAndKeepTheirName)
{
    for (const auto& [container, calls] : {std::pair{Mp3, "3(B2A21E65) clip.x"},
                                           {Mpa, "3(B2A21E65) clip.x"},
                                           {Ogg, "3(BCA934C5) clip.x"},
                                           {Wma, "3(1ED75155) clip.x"},
                                           {Wave, "3(FAD40D11) clip.x"}})
        EXPECT_EQ(calls, Created<CQelvoBEAudioWriter>(container));

    EXPECT_EQ(1234, writer->GetBytesWritten());
    record.refusals = {"6()"};
    // Here a refused call gives -1 and not the error code.
    EXPECT_EQ(-1, writer->GetBytesWritten());
}

TEST_F(Containers, WmaIsEncodedByTheMuxerInOnePassAndWithoutTheVideo)
{
    Video<CQelvoBECmVideoSettingMJPEG>();
    Audio<CQelvoBECmAudioSettingsPCMEncoder>();
    OfferVideo();
    OfferAudio();
    // PCM settings are accepted as a stream, but this muxer does the encoding itself and finds no
    // settings for it, so Connect fails.
    Prepare<CQelvoBEAudioWriter>(Wma);
    EXPECT_HR(E_POINTER, Connect());

    auto& settings = Audio<CQelvoBECmAudioSettingsWMAEncoder>();
    settings.vBitrate.SelectValue(64);
    settings.eStereoMode.Choose(StereoMode::Mono);
    Prepare<CQelvoBEAudioWriter>(Wma);
    EXPECT_HR(E_NOTIMPL, Connect(Pass::First));
    ASSERT_OK(Connect());
    // Mono becomes the 1 after the sample rate, and 64 kbit/s becomes 64000 in each of the three
    // bitrates. The source is linked straight to the writer, and its video pin stays free.
    EXPECT_EQ("4(44100,1,16,353,64000,64000,64000,0,1,0)", record.Take());
    EXPECT_EQ((LinkSet{"Source>ZAR9 Audio Writer:0"}), Links());
}

TEST_F(Containers, AudioFilesGetEveryTagCutToSize)
{
    Prepare<CQelvoBEAudioWriter>(Mp3);
    CQelvoBEJobEntry job;
    EXPECT_HR(S_FALSE, writer->SetMetadata(&job));

    const std::string fitting(158, 'v');
    job.GetMediaComment().SetValue("a name of more than 19 bytes", (fitting + "ab").c_str());
    job.GetMediaComment().SetValue("title", (fitting + "\u00E9").c_str());
    EXPECT_OK(writer->SetMetadata(&job));
    EXPECT_EQ("3(a name of more than," + fitting + "a) 3(title," + fitting + ")", record.Take());
}

TEST_F(Containers, FlacTurnsTheSinksBytesIntoTime)
{
    // The third word of the format block is the number of bytes a second: 176400 bytes at 176400 a
    // second make one second. With too small a rate, too short a block or another format type,
    // Connect answers S_FALSE and the position stays in bytes.
    const std::tuple<GUID, std::vector<uint32_t>, HRESULT, LONGLONG> cases[] = {
        {FORMAT_ZAR9FLAC, {0, 0, 176400}, S_OK, kUnitsPerSecond},
        {FORMAT_ZAR9FLAC, {0, 0, 99}, S_FALSE, 176400},
        {FORMAT_ZAR9FLAC, {0, 0}, S_FALSE, 176400},
        {FORMAT_WaveFormatEx, {0, 0, 176400}, S_FALSE, 176400},
    };
    for (const auto& [formatType, block, result, position] : cases) {
        CMediaType type(MEDIATYPE_Audio, MEDIASUBTYPE_None);
        type.SetFormatBytes(formatType, {reinterpret_cast<const BYTE*>(block.data()), 4 * block.size()});
        // Installed anew for each case and before the writer is created, since the encoder gets
        // its types when it is made. The lambda holds a copy of the type because it runs later.
        Install<FakeEncoder>(kFlacEncoder, [type](FakeEncoder& encoder) { encoder.outputs[0]->types = {type}; });
        NewJob();
        Audio<CQelvoBECmAudioSettingsFLAC>();
        OfferAudio();
        Prepare<CQelvoBEAudioWriterFLAC>(Flac);
        Find<FakeMuxer>(L"ZAR9 FLAC Writer").position = 176400;

        LONGLONG current = 0;
        LONGLONG duration = 0;
        EXPECT_HR(result, Connect());
        EXPECT_OK(writer->GetPositions(&current, &duration));
        EXPECT_EQ(position, current);
        // Only the position is converted; the duration passes through unchanged in every case.
        EXPECT_EQ(9000, duration);
    }
}

} // namespace
