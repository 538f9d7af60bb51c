/*
 * Runs generated clips through whole filter graphs into each muxer or writer and judges the files
 * from outside, with ffprobe and ffmpeg. Most tests build a clip, call Convert or a Conversion
 * with a recipe for video, audio and muxer, and then look at the output folder. The fixture keeps
 * sources and outputs in separate folders, so a listing shows just what the muxer left behind.
 * Several tests first put an older file at the output path, which a failed or empty run must leave
 * untouched.
 */
#include "filters/Conversion.h"
#include "filters/PlainFilters.h"
#include "platform/support/Owned.h"

#include <zar9/filters/Classes.h>

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <future>

#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace recipe;
using testing::ElementsAre;
using enum MpegMuxerMode;

namespace {

// The largest size in bytes of one part in the splitting tests. It goes to the muxer, and the
// finished parts are then measured against it.
constexpr int64_t kLimit = 400'000;

class Muxers : public testing::Test {
protected:
    std::wstring Clip(const ClipSource& source = {})
    {
        return MakeClip(m_folder / L"clip.mkv", "-c:v ffv1 -c:a pcm_s16le", source);
    }

    // The listing also catches a temporary or partial file that a failed run leaves beside the
    // older one.
    void ExpectOnlyTheOlderFile()
    {
        EXPECT_THAT(m_outputs.List(), ElementsAre(L"out.x"));
        EXPECT_TRUE(FileHolds(m_path, "older"));
    }

    TempFolder m_folder;
    TempFolder m_outputs;
    // Declared after m_outputs because members are initialised in that order and the path is built
    // from the folder.
    const std::wstring m_path = m_outputs / L"out.x";
};

// One row of a test table. Rows for refused or split conversions omit the last fields, so
// `expected` is null there and must not be read.
struct Format {
    const char* name;
    Recipe video, audio, muxer;
    const char* expected; ///< The container and the codecs, as ffprobe names them.
    int sampleRate = 44100;
};

// GoogleTest finds this by its name and, through PrintToStringParamName, makes the name of each
// test from it. Names in Formats() must therefore be unique and hold no spaces.
void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.name;
}

// Puts the major brand first where the file has one, else the format name, then the video codecs
// and then the audio codecs. An MP4 with H.264 and AAC gives "isom h264 aac"; an AVI, which has no
// brand, starts with "avi".
std::string Describe(const ProbeReport& report)
{
    const std::string brand = report.format.Text("TAG:major_brand");
    std::string text = brand.empty() ? report.format.Text("format_name") : brand;
    for (const auto* streams : {&report.video, &report.audio}) {
        for (const ProbeSection& stream : *streams)
            text += " " + stream.Text("codec_name");
    }
    return text;
}

// A rate of 8000 in the last column also makes the clip mono, see HoldsTheClipInSync.
std::vector<Format> Formats()
{
    return {
        {"Avi", Mpeg4(), MpegAudio(3), Avi(), "avi mpeg4 mp3"},
        {"AviLongLeadIn", Mpeg4(), MpegAudio(3, 32), Avi(), "avi mpeg4 mp3", 8000},
        {"AviReordered", Avc(), Aac(), Avi(), "avi h264 aac"},
        {"AviReorderedPcm", Mpeg4(2000, 2), kDecoded, Avi(), "avi mpeg4 pcm_s16le"},
        {"AviMjpeg", Mjpeg(), Adpcm(AdpcmFormat::Ima), Avi(), "avi mjpeg adpcm_ima_wav"},
        {"AviG726", Flv(), Adpcm(AdpcmFormat::G726), Avi(), "avi flv1 adpcm_g726", 8000},
        {"AviAmr", Mpeg(2), kAmr, Avi(), "avi mpeg2video amr_nb", 8000},
        {"AviVorbis", Mpeg4(), Vorbis(), Avi(), "avi mpeg4 vorbis"},
        {"Mp4", Avc(), Aac(), Mp4(), "isom h264 aac"},
        {"Mp4Amr", Mpeg4(2000, 2), kAmr, Mp4(), "isom mpeg4 amr_nb", 8000},
        {"Mp4Mp3", Mpeg4(), MpegAudio(3, 32), Mp4(), "isom mpeg4 mp3", 8000},
        {"ThreeGpp", Mpeg4(), kAmr, Mp4(Mp4Mode::ThreeGpp), "3gp4 mpeg4 amr_nb", 8000},
        {"ThreeGpp2", Avc(), Aac(), Mp4(Mp4Mode::ThreeGpp2), "3g2b h264 aac"},
        {"Psp", Avc(), Aac(), Mp4(Mp4Mode::Psp), "MSNV h264 aac"},
        {"PspSilent", Mpeg4(), kLeftOut, Mp4(Mp4Mode::Psp), "MSNV mpeg4"},
        {"Mpeg1", Mpeg(1), MpegAudio(2), MpegMuxer(Mpeg1), "mpeg mpeg1video mp2"},
        {"Vcd", Mpeg(1, 1150), MpegAudio(2, 224), MpegMuxer(Vcd), "mpeg mpeg1video mp2"},
        {"Mpeg2", Mpeg(2), MpegAudio(3), MpegMuxer(Mpeg2), "mpeg mpeg2video mp3"},
        {"Svcd", Mpeg(2), MpegAudio(2), MpegMuxer(Svcd), "mpeg mpeg2video mp2"},
        {"Mvcd", Mpeg(1), MpegAudio(2), MpegMuxer(Mvcd), "mpeg mpeg1video mp2"},
        {"DvdPcm", Mpeg(2), kDecoded, MpegMuxer(Dvd), "mpeg mpeg2video pcm_dvd", 48000},
        {"Transport", Avc(), Aac(), MpegMuxer(TransportStream), "mpegts h264 aac"},
        {"Wmv", kDecoded, kDecoded, Wmv(), "asf wmv2 wmav2"},
        {"AsfReordered", Avc(), MpegAudio(3), Asf(), "asf h264 mp3"},
        {"AsfG726", Mpeg4(), Adpcm(AdpcmFormat::G726), Asf(), "asf mpeg4 adpcm_g726", 8000},
        {"AsfWithoutProfile", kDecoded, kDecoded, Asf(), "asf wmv2 pcm_s16le"},
        {"Flv", Flv(), MpegAudio(3, 64), kFlvMuxer, "flv flv1 mp3", 22050},
        {"FlvReordered", Avc(), Aac(), kFlvMuxer, "flv h264 aac"},
        {"Mp3", kLeftOut, MpegAudio(3, 128, MpegAudioRateMode::Variable), AudioWriter(kAudioFileMpeg), "mp3 mp3"},
        {"Layer2", kLeftOut, MpegAudio(2), AudioWriter(kAudioFileMpeg), "mp3 mp2"},
        {"Ogg", kLeftOut, Vorbis(-1, -1, -1, kBestVorbisQuality), AudioWriter(kAudioFileOgg), "ogg vorbis"},
        {"OggFlac", kLeftOut, kFlac, AudioWriter(kAudioFileOgg), "ogg flac"},
        {"Wma", kLeftOut, kDecoded, AudioWriter(kAudioFileWma), "asf wmav2"},
        {"Wave", kLeftOut, kDecoded, AudioWriter(kAudioFileWave), "wav pcm_s16le"},
        {"WaveAdpcm", kLeftOut, Adpcm(AdpcmFormat::Ima), AudioWriter(kAudioFileWave), "wav adpcm_ima_wav"},
    };
}

class EachFormat : public Muxers, public testing::WithParamInterface<Format> {};

CMediaType PcmType()
{
    CMediaType type(MEDIATYPE_Audio, MEDIASUBTYPE_PCM);
    // Mono, 8000 samples a second of 16 bits: 2 bytes a block and 16000 bytes a second.
    type.SetFormat(FORMAT_WaveFormatEx, WAVEFORMATEX{WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16});
    return type;
}

/// Sends a second of sound, or nothing, to the audio writer and never ends. Returns once it has been sent.
ComPtr<PlainSource> RunUnfinished(TestGraph& graph, const std::wstring& path, bool sendsSound)
{
    // 16000 bytes at 16000 bytes a second last exactly one second, which matches the times 0 to 1.
    const PlainSample second = {std::string(16000, 'x'), 0, 1};
    // The flag serves as the element count of the vector: false gives no samples, true gives one.
    const auto source = Make<PlainSource>(PcmType(), PlainSamples(sendsSound, second));
    // A std::function must be copyable and a promise is not, hence the shared pointer. It also
    // keeps the promise alive after this function returns. A promise can be set once, so the
    // source may push only once.
    const auto sent = std::make_shared<std::promise<void>>();
    std::future<void> done = sent->get_future();
    // Both members are read by the pushing thread, so they are set before the graph runs.
    source->sendsEnd = false;
    source->afterSamples = [sent] { sent->set_value(); };
    graph.Add(source);
    graph.Append(source->Output(), graph.AddSink(AudioWriter(kAudioFileWave).clsid, path));
    EXPECT_TRUE(SUCCEEDED(graph.As<IMediaControl>()->Run()));
    // afterSamples runs when the delivery has returned, so from here on a stop cannot overtake the
    // sound.
    done.wait();
    return source;
}

} // namespace

TEST_P(EachFormat, HoldsTheClipInSync)
{
    const Format& format = GetParam();
    const std::wstring clip = Clip({.sampleRate = format.sampleRate, .channels = format.sampleRate == 8000 ? 1 : 2});
    ASSERT_OK(Convert(clip, format.video, format.audio, format.muxer, m_path));

    const ProbeReport report = Probe(m_path);
    EXPECT_EQ(Describe(report), format.expected);
    // The default clip lasts two seconds; the tolerance leaves room for the padding of audio
    // encoders.
    EXPECT_NEAR(report.format.Number("duration"), 2, 0.1);
    EXPECT_EQ(DecodeErrors(m_path), "");
    EXPECT_THAT(m_outputs.List(), ElementsAre(L"out.x"));
    if (!report.video.empty()) {
        // Two seconds of 25 pictures each: none may be lost, doubled or left in the encoder at the
        // end.
        EXPECT_EQ(report.video[0].Number("nb_read_packets"), 50);
        EXPECT_GT(Psnr(m_path, clip), 30);
    }
    if (!report.audio.empty()) {
        // Sound is compared with the flash in the same file, so a start offset common to both
        // streams does no harm. Without pictures the beep is expected at its place in the clip,
        // one second in.
        EXPECT_NEAR(BeepTime(m_path), report.video.empty() ? 1 : FlashTime(m_path), 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Muxers, EachFormat, testing::ValuesIn(Formats()), testing::PrintToStringParamName());

TEST_F(Muxers, CopiedStreamsKeepTheirPackets)
{
    const std::wstring mp4 = MakeClip(m_folder / L"a.mp4", "-c:v libx264 -c:a aac");
    const std::wstring matroska = MakeClip(m_folder / L"a.mkv", "-c:v libx264 -c:a mp3");
    const std::wstring avi = MakeClip(m_folder / L"a.avi", "-c:v mpeg4 -c:a mp3");
    const std::wstring mpeg = MakeClip(m_folder / L"a.mpg", "-c:v mpeg2video -bf 2 -c:a mp2");
    // Pairs of a source and a muxer whose streams pass without re-encoding. The packet sizes are
    // compared one by one, so a packet that is split, merged, dropped or rewritten to another
    // length shows.
    const std::pair<std::wstring, Recipe> cases[] = {
        {mp4, Mp4()},      {mp4, Avi()},      {mp4, kFlvMuxer},
        {matroska, Mp4()}, {matroska, Avi()}, {avi, Avi()},
        {avi, Mp4()},      {avi, Asf()},      {mpeg, MpegMuxer(TransportStream)},
    };
    for (const auto& [clip, muxer] : cases) {
        SCOPED_TRACE(Narrow(clip + GuidToText(muxer.clsid)));
        ASSERT_OK(Convert(clip, kCopied, kCopied, muxer, m_path));
        EXPECT_EQ(PacketSizes(m_path, "v"), PacketSizes(clip, "v"));
        EXPECT_EQ(PacketSizes(m_path, "a"), PacketSizes(clip, "a"));
        EXPECT_EQ(DecodeErrors(m_path), "");
        EXPECT_NEAR(BeepTime(m_path), FlashTime(m_path), 0.05);
    }
    // These need the pictures in another form.
    for (const MpegMuxerMode mode : {Mpeg2, TransportStream}) {
        ASSERT_OK(Convert(matroska, kCopied, kCopied, MpegMuxer(mode), m_path));
        // Packet sizes may differ here, so the decoded pictures are compared instead; a copy has
        // to come out practically identical.
        EXPECT_GT(Psnr(m_path, matroska), 90);
    }
}

TEST_F(Muxers, RefuseWhatTheContainerCannotHold)
{
    const Format cases[] = {
        {"MJPEG in FLV", Mjpeg(), kLeftOut, kFlvMuxer},
        {"decoded pictures in AVI", kDecoded, kLeftOut, Avi()},
        {"H.264 on a DVD", Avc(), kLeftOut, MpegMuxer(Dvd)},
        {"Vorbis in a transport stream", Mpeg(2), Vorbis(), MpegMuxer(TransportStream)},
        {"PCM in MP4", Mpeg4(), kDecoded, Mp4()},
        {"AAC in an MP3 file", kLeftOut, Aac(), AudioWriter(kAudioFileMpeg)},
        {"pictures in a WMA file", kDecoded, kLeftOut, AudioWriter(kAudioFileWma)},
        {"PCM in a FLAC file", kLeftOut, kDecoded, kTestRenderer},
        {"MP3 at 32 kHz in FLV", Flv(), MpegAudio(3), kFlvMuxer},
    };
    // The 32 kHz rate is what the last row is about. The sampleRate field of the rows is not used
    // in this test.
    const std::wstring clip = Clip({.seconds = 0.4, .sampleRate = 32000});
    WriteWholeFile(m_path, "older");
    for (const Format& row : cases) {
        SCOPED_TRACE(row.name);
        // Any failure code will do, whether the connection or the run refuses the stream.
        EXPECT_TRUE(FAILED(Convert(clip, row.video, row.audio, row.muxer, m_path)));
        ExpectOnlyTheOlderFile();
    }
}

TEST_F(Muxers, SplitIntoFilesThatFitAndPlayAndLoseNothing)
{
    const Format cases[] = {
        {"AVI", Mpeg4(1500, 2), MpegAudio(3), Avi(kLimit)},
        {"AVI with PCM", Mjpeg(2000), kDecoded, Avi(kLimit)},
        {"MP4", Avc(1500), Aac(), Mp4(Mp4Mode::Mp4, kLimit)},
        {"WMV", kDecoded, kDecoded, Wmv(1500, kLimit)},
        {"VCD", Mpeg(1, 800), MpegAudio(2), MpegMuxer(Vcd, kLimit)},
        {"DVD", Mpeg(2, 1500), MpegAudio(2), MpegMuxer(Dvd, kLimit)},
        {"transport stream", Mpeg(2, 1500), MpegAudio(2), MpegMuxer(TransportStream, kLimit)},
    };
    // Four seconds, which is 100 pictures; both sums at the end rest on this.
    const std::wstring clip = MakeBusyClip(m_folder / L"clip.avi", 4);
    for (const Format& row : cases) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, since parts left by an earlier row would be counted with this
        // one's.
        const TempFolder outputs;
        ASSERT_OK(Convert(clip, row.video, row.audio, row.muxer, outputs / L"out.x"));
        // The first part keeps the requested name and the second adds _002 to it. At least two
        // parts prove that a split took place, and the upper bound catches a muxer that splits far
        // too often.
        EXPECT_THAT(outputs.List(), testing::IsSupersetOf({L"out.x", L"out_002.x"}));
        EXPECT_LE(outputs.List().size(), 6U);

        size_t pictureBytes = 0;
        size_t soundBytes = 0;
        for (const std::wstring& name : outputs.List()) {
            const std::string input = "-i " + Quoted(outputs / name);
            EXPECT_LT(ReadWholeFile(outputs / name).size(), size_t(kLimit));
            EXPECT_EQ(DecodeErrors(outputs / name), "");
            // Each picture is shrunk to 2x2 grey pixels, so it adds 4 bytes and the length counts
            // pictures. Passthrough keeps ffmpeg from doubling or dropping pictures to even out
            // the rate.
            pictureBytes += Ffmpeg(input + " -fps_mode passthrough -s 2x2 -pix_fmt gray -f rawvideo -").size();
            // One channel of 8 bits makes one byte a sample. With skip_manual ffmpeg keeps the
            // samples that a file marks to be skipped, which would otherwise be missing from the
            // count.
            soundBytes += Ffmpeg("-flags2 skip_manual " + input + " -ac 1 -f u8 -").size();
        }
        // 100 pictures of 4 bytes make 400 over all parts together, so a picture lost or repeated
        // at a split changes the sum.
        EXPECT_EQ(pictureBytes, 100U * 4);
        // At least 176400 samples for four seconds; encoder padding may add more, so this is no
        // equality.
        EXPECT_GE(soundBytes, 4U * 44100);
    }
}

TEST_F(Muxers, SplitAfterTwoPasses)
{
    // Both passes name the same statistics file, because the second reads what the first has
    // written. It lies in m_folder so that the listing of the outputs holds nothing but parts.
    const std::string statistics = Member("wsIntermeiateFile", Narrow(m_folder / L"statistics"));
    Conversion conversion(MakeBusyClip(m_folder / L"clip.avi", 4), Mp4(Mp4Mode::Mp4, kLimit), m_path);
    // Takes the recipes of both passes and has to leave the graph connected for the second, as Run
    // follows without a Connect.
    conversion.RunFirstPass(Avc(1500, statistics + Member("eRateControlMode", "300")),
                            Avc(1500, statistics + Member("eRateControlMode", "400")));
    ASSERT_OK(conversion.graph.Run());
    for (const std::wstring& name : m_outputs.List())
        EXPECT_LT(ReadWholeFile(m_outputs / name).size(), size_t(kLimit));
}

TEST_F(Muxers, ASplitNeverReplacesTheSource)
{
    // The source bears the very name that the second part of out.avi would take, so the clash
    // comes in mid-run and not at the start.
    const std::wstring clip = MakeBusyClip(m_outputs / L"out_002.avi", 3);
    const std::string before = ReadWholeFile(clip);
    EXPECT_HR(E_ACCESSDENIED, Convert(clip, Mpeg4(), kLeftOut, Avi(kLimit), m_outputs / L"out.avi"));
    // The first part, already written by then, must be gone too.
    EXPECT_THAT(m_outputs.List(), ElementsAre(L"out_002.avi"));
    EXPECT_TRUE(FileHolds(clip, before));
}

TEST_F(Muxers, Mp4HasChaptersTagsAndHintTracks)
{
    Conversion conversion(Clip(), Mp4(), m_path);
    const auto config = conversion.muxer.TryAs<IZAR9Mp4MuxerConfig>();
    const auto tags = conversion.muxer.TryAs<IZAR9Mp4MuxerMetadata>();
    // Times are in units of 100 ns. The starts come out of order, with a duplicate and one at 9 s,
    // past the end of the two-second clip. Every call succeeds, but the file holds two chapters,
    // sorted: 0.5 s and 1.5 s.
    for (const LONGLONG start : {15'000'000, 5'000'000, 5'000'000, 90'000'000})
        EXPECT_OK(config->AddChapter(start));
    EXPECT_OK(config->SetHintTracks(true));
    EXPECT_OK(tags->SetTitle("Größe"));
    EXPECT_OK(tags->SetArtist("Someone"));
    // An empty text does not erase the earlier one: the file is expected to name "Someone".
    EXPECT_OK(tags->SetArtist(""));
    // Chapters, hint tracks and tags are set before the connection, while the muxer has no streams
    // yet.
    ASSERT_OK(conversion.Connect(Avc(), Aac()));
    ASSERT_OK(conversion.graph.Run());

    const ProbeReport report = Probe(m_path);
    EXPECT_EQ(report.format.Text("TAG:title"), "Größe");
    EXPECT_EQ(report.format.Text("TAG:artist"), "Someone");
    ASSERT_EQ(report.chapters.size(), 2U);
    EXPECT_EQ(report.chapters[0].Number("start_time"), 0.5);
    EXPECT_EQ(report.chapters[1].Number("start_time"), 1.5);
    // The last chapter has no successor and so reaches to the end of the file.
    EXPECT_EQ(report.chapters[1].Number("end_time"), report.format.Number("duration"));
    // Codes in MP4 have four characters, hence the trailing space. Two hint tracks are expected,
    // one for the pictures and one for the sound.
    const auto isHint = [](const ProbeSection& stream) { return stream.Text("codec_tag_string") == "rtp "; };
    EXPECT_EQ(std::ranges::count_if(report.otherStreams, isHint), 2);
    EXPECT_EQ(DecodeErrors(m_path), "");
}

TEST_F(Muxers, TheAudioWriterWritesTagsAndCountsBytes)
{
    const std::pair<Recipe, GUID> cases[] = {{MpegAudio(3), kAudioFileMpeg},
                                             {MpegAudio(2), kAudioFileMpeg},
                                             {Vorbis(), kAudioFileOgg},
                                             {kDecoded, kAudioFileWma},
                                             {kDecoded, kAudioFileWave}};
    const std::wstring clip = Clip({.size = ""});
    for (const auto& [encoder, format] : cases) {
        Conversion conversion(clip, AudioWriter(format), m_path);
        EXPECT_OK(conversion.muxer.TryAs<IZAR9AudioWriterTags>()->SetTag("title", "Größe"));
        ASSERT_OK(conversion.Connect(kLeftOut, encoder));
        ASSERT_OK(conversion.graph.Run());

        LONGLONG bytes = 0;
        EXPECT_OK(conversion.muxer.TryAs<IZAR9AudioWriterConfig>()->GetBytesWritten(&bytes));
        // The count must match the finished file, including the tags, headers and whatever is
        // written at the end.
        EXPECT_EQ(size_t(bytes), ReadWholeFile(m_path).size());
        const ProbeReport report = Probe(m_path);
        // Some formats keep the title on the file and others on the stream. Joining both texts
        // accepts either place, but fails if the title is in neither or in both.
        EXPECT_EQ(report.format.Text("TAG:title") + report.audio.at(0).Text("TAG:title"), "Größe");
    }
}

TEST_F(Muxers, AStopKeepsWhatHasComeOrElseTheOlderFile)
{
    WriteWholeFile(m_path, "older");
    // The order matters: the run without sound must leave the older file, which the second run
    // then finds and replaces on its stop.
    for (const bool sendsSound : {false, true}) {
        TestGraph graph;
        RunUnfinished(graph, m_path, sendsSound);
        // While the graph runs the path still shows the older file, so the new one must not take
        // its place before the stop.
        EXPECT_TRUE(FileHolds(m_path, "older"));
        EXPECT_OK(graph.As<IMediaControl>()->Stop());
    }
    EXPECT_THAT(m_outputs.List(), ElementsAre(L"out.x"));
    // Exactly the one second that the second run sent.
    EXPECT_EQ(Probe(m_path).format.Number("duration"), 1);
}

TEST_F(Muxers, AStopInMidRunLeavesAFileThatPlays)
{
    const Format cases[] = {{"MP4", Mpeg4(), Aac(), Mp4()}, {"WMV", kDecoded, kDecoded, Wmv()}};
    const std::wstring clip = MakeBusyClip(m_folder / L"clip.avi", 8);
    for (const Format& row : cases) {
        Conversion conversion(clip, row.muxer, m_path);
        ASSERT_OK(conversion.Connect(row.video, row.audio));
        ASSERT_TRUE(SUCCEEDED(conversion.graph.As<IMediaControl>()->Run()));
        // Waits until the muxer has got through one second of the clip. Its eight seconds leave
        // enough to come, so that the stop falls in mid-run.
        for (LONGLONG position = 0; position < kUnitsPerSecond; std::this_thread::yield())
            ASSERT_OK(conversion.muxer.TryAs<IMediaSeeking>()->GetCurrentPosition(&position));
        // Muxers without this interface give null here and are ended by the stop alone.
        if (const auto control = conversion.muxer.TryAs<IZAR9AsfWriterControl>()) {
            EXPECT_OK(control->Interrupt());
        }
        EXPECT_OK(conversion.graph.As<IMediaControl>()->Stop());
        EXPECT_EQ(DecodeErrors(m_path), "");
        // A little under the one second waited for, since the last packets may not make it into
        // the file.
        EXPECT_GE(Probe(m_path).format.Number("duration"), 0.9);
    }
}

#ifndef _WIN32
// Windows lets nobody shorten a file that a reader holds open, and this test fails the read that way.
TEST_F(Muxers, AnAbortFurtherUpDiscardsTheFile)
{
    // Longer than the queues, so that the muxer has written a good deal when the read fails.
    const std::wstring clip =
        MakeClip(m_folder / L"a.avi", "-c:v rawvideo", {.seconds = 24, .size = "64x48", .sampleRate = 0});
    WriteWholeFile(m_path, "older");
    Conversion conversion(clip, Avi(), m_path);
    ASSERT_OK(conversion.Connect(Mpeg4(), kLeftOut));
    // Cut after the connection, so the splitter has opened the file at its full length and meets
    // the missing last quarter only while it plays.
    std::filesystem::resize_file(Narrow(clip), ReadWholeFile(clip).size() * 3 / 4);
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_READ_FAULT), conversion.graph.Run());
    ExpectOnlyTheOlderFile();
}

// A limit on the size of files stands in for a full disk, and answers with its own code.
TEST_F(Muxers, AFullDiskAbortsAndKeepsTheOlderFile)
{
    const std::wstring clip = MakeBusyClip(m_folder / L"clip.avi", 2);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead.
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Puts limit and handler back even when an ASSERT leaves the test early; otherwise later tests
    // would run under the small limit.
    const ScopeExit restore([&] {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, usualHandler);
    });

    for (const Recipe& muxer : {Avi(), Mp4(), MpegMuxer(Mpeg2)}) {
        // An unhindered run first, to learn how large the finished file is.
        ASSERT_OK(Convert(clip, kCopied, kLeftOut, muxer, m_path));
        const rlim_t size = ReadWholeFile(m_path).size();
        WriteWholeFile(m_path, "older");
        // Half the size fails in the midst of the data; one byte too few fails as late as
        // possible, when the file is nearly complete.
        for (const rlim_t room : {size / 2, size - 1}) {
            // Only the soft limit is lowered. A process without privileges could not raise the
            // hard limit again.
            const rlimit small = {room, usual.rlim_max};
            setrlimit(RLIMIT_FSIZE, &small);
            const HRESULT result = Convert(clip, kCopied, kLeftOut, muxer, m_path);
            // Lifted before the checks, so that nothing but the conversion runs under it.
            setrlimit(RLIMIT_FSIZE, &usual);
            EXPECT_HR(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), result);
            ExpectOnlyTheOlderFile();
        }
    }
}
#endif

TEST_F(Muxers, AMissingFolderFailsTheStart)
{
    Conversion conversion(Clip({.seconds = 0.2}), Avi(), m_outputs / L"missing/out.avi");
    // The connection succeeds although the folder is missing; the error is due when the graph
    // starts.
    ASSERT_OK(conversion.Connect(Mpeg4(), kLeftOut));
    EXPECT_TRUE(FAILED(conversion.graph.As<IMediaControl>()->Run()));
}

TEST_F(Muxers, TheTestRendererTakesAnyStreamAndTellsItsProgress)
{
    TestGraph graph;
    const Filter renderer = graph.Add(kTestRenderer.clsid);
    // Tries the refused connection below and then stays unconnected in the graph, where it must
    // not hold up the completion.
    const Filter unused = graph.Add(kTestRenderer.clsid);
    const std::wstring clip = Clip();
    // The raw bytes of a file are no stream that it takes; the pins of a splitter or decoder are.
    EXPECT_TRUE(FAILED(graph.Connect(PinsOf(*graph.AddSource(CLSID_AsyncReader, clip)).at(0), unused)));
    graph.Append(graph.Append(OutputOf(graph.AddSplitter(clip), MEDIATYPE_Video), CLSID_ZAR9GeneralDecoder), renderer);
    ASSERT_OK(graph.SetRange(0.4, 1.6));

    LONG code = 0;
    LONGLONG inSegment = 0;
    LONGLONG inSource = 0;
    ASSERT_TRUE(SUCCEEDED(graph.As<IMediaControl>()->Run()));
    ASSERT_OK(graph.As<IMediaEvent>()->WaitForCompletion(120'000, &code));
    EXPECT_OK(renderer.TryAs<IMediaSeeking>()->GetCurrentPosition(&inSegment));
    EXPECT_OK(graph.As<IMediaSeeking>()->GetPositions(&inSource, nullptr));
    // The renderer counts from the start of the range: 1.6 s - 0.4 s = 1.2 s, or 12,000,000 units
    // of 100 ns. The graph tells the place in the source, 1.6 s.
    EXPECT_EQ(inSegment, 12'000'000);
    EXPECT_EQ(inSource, 16'000'000);
}
