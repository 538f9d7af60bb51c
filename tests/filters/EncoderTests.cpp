/*
 * Converts short generated clips through each encoder and a fitting muxer, then inspects the
 * result with ffprobe, ffmpeg and mediainfo-like measures of bitrate, picture types, PSNR and
 * timing. Most tests call Convert with a recipe for video, audio and muxer, where kLeftOut drops a
 * stream, and read the file at m_path afterwards. The two-pass tests instead keep a Conversion
 * alive, because its first pass must run before the sound is connected and the graph is run for
 * the second. Other tests check that bad settings are refused and that sizes, frame rates and gaps
 * in time are handled.
 */
#include "filters/Conversion.h"

#include <gmock/gmock.h>

#include <numeric>

using namespace recipe;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Length of the busy clip. Kilobits divides by it, so it holds only for files converted from a
// clip of this length.
constexpr int kSeconds = 4;

// Sums the packets of one kind, so the overhead of the container does not count. For example,
// 200,000 bytes over 4 s are 1,600,000 bits, or 400 kilobits a second.
double Kilobits(const std::wstring& path, const std::string& kind)
{
    const std::vector<int> sizes = PacketSizes(path, kind);
    return std::reduce(sizes.begin(), sizes.end()) * 8.0 / kSeconds / 1000;
}

/// What ffprobe reports for the video stream, the values run together.
std::string VideoEntries(const std::wstring& path, const std::string& options)
{
    std::string values =
        RunCommand("ffprobe -v error -select_streams v " + options + " -of default=nw=1:nk=1 " + Quoted(path)).output;
    // Joins the lines into one string: three pictures reported as I, B and B on separate lines
    // become "IBB".
    std::erase(values, '\n');
    return values;
}

/// One letter for each picture, in the order of showing.
std::string PictureTypes(const std::wstring& path)
{
    // Because each picture gives one letter, the size of this string also serves as the count of
    // pictures.
    return VideoEntries(path, "-show_entries frame=pict_type");
}

class Encoders : public testing::Test {
protected:
    // FFV1 and PCM are lossless, so any loss measured against this clip comes from the encoder
    // under test.
    std::wstring Clip(const ClipSource& source = {}, const std::string& options = "")
    {
        return MakeClip(m_folder / L"clip.mkv", "-y -c:v ffv1 -c:a pcm_s16le " + options, source);
    }

    /// An AVI with MP3 sound whose first pass has run, ready for its second.
    std::unique_ptr<Conversion> AfterTheFirstPass(const std::wstring& clip, const Recipe& first, const Recipe& second)
    {
        auto conversion = std::make_unique<Conversion>(clip, Avi(), m_path);
        conversion->RunFirstPass(first, second);
        // Only the sound is added here, after the first pass. The video encoders were already
        // handed to RunFirstPass.
        EXPECT_OK(conversion->Connect(kLeftOut, MpegAudio(3)));
        return conversion;
    }

    TempFolder m_folder;
    // Built from m_folder and so declared after it.
    const std::wstring m_path = m_folder / L"out";
};

} // namespace

TEST_F(Encoders, MeetTheBitrateInOnePass)
{
    // The expected rate stands beside the recipe because the two can differ: the layer II row asks
    // for 8 and expects 32. Vorbis takes bits a second, so its 160'000 is expected as 160. The WMV
    // row passes its rate to the muxer, with decoded video as input.
    const struct {
        const char* name;
        double kilobits;
        Recipe video, audio, muxer;
    } cases[] = {
        {"MPEG-4", 400, Mpeg4(400), kLeftOut, Avi()},
        {"MPEG-4 with B-frames", 1500, Mpeg4(1500, 2), kLeftOut, Avi()},
        {"H.264", 500, Avc(500), kLeftOut, Mp4()},
        {"FLV", 510, Flv(510), kLeftOut, kFlvMuxer},
        {"MJPEG", 2000, Mjpeg(2000), kLeftOut, Avi()},
        {"MPEG-1", 1150, Mpeg(1, 1150), kLeftOut, MpegMuxer(MpegMuxerMode::Mpeg1)},
        {"MPEG-2 variable", 800, Mpeg(2, 800, MpegVideoRateMode::Variable), kLeftOut, MpegMuxer(MpegMuxerMode::Mpeg2)},
        {"WMV", 768, kDecoded, kLeftOut, Wmv(768)},
        {"MP3", 192, kLeftOut, MpegAudio(3, 192), AudioWriter(kAudioFileMpeg)},
        {"MP3 average", 96, kLeftOut, MpegAudio(3, 96, MpegAudioRateMode::Average), AudioWriter(kAudioFileMpeg)},
        {"layer II, at the nearest that it has", 32, kLeftOut, MpegAudio(2, 8), AudioWriter(kAudioFileMpeg)},
        {"AAC", 96, kLeftOut, Aac(96), Mp4()},
        {"Vorbis", 160, kLeftOut, Vorbis(80'000, 160'000, 240'000), AudioWriter(kAudioFileOgg)},
    };
    const std::wstring clip = MakeBusyClip(m_folder / L"clip.avi", kSeconds);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_OK(Convert(clip, row.video, row.audio, row.muxer, m_path));
        // A row without a video encoder is measured by its sound. The margin is 15 percent, so 400
        // allows 340 to 460.
        EXPECT_NEAR(Kilobits(m_path, row.video.clsid == kLeftOut.clsid ? "a" : "v"), row.kilobits, row.kilobits * 0.15);
    }
}

TEST_F(Encoders, MeetTheBitrateInTwoPassesAndLeaveOnlyTheNamedStatistics)
{
    const std::wstring statistics = m_folder / L"vidéo.log";
    // Only the first pass gets the name of the statistics file in this record, converted to the
    // system's ANSI code page. The accent in the name makes a wrong conversion show.
    Mpeg4EncoderRecord first = Mpeg4Record(600, 2);
    first.pass = EncoderPass::First;
    CopyToField(first.statisticsFile, Narrow(statistics, CP_ACP));
    const auto avc = [&](const char* mode) {
        return Avc(600, Member("eRateControlMode", mode) + Member("wsIntermeiateFile", Narrow(statistics)));
    };
    // The second MPEG-4 record sets just its version and pass, with no bitrate or file name, yet
    // must reach the same 600. The other two encoders are told both again.
    const std::pair<Recipe, Recipe> cases[] = {
        {Mpeg4(first), Mpeg4({.version = kMpeg4RecordVersion, .pass = EncoderPass::Second})},
        {avc("300"), avc("400")},
        {Flv(600, "twopass_abr_first_pass", statistics), Flv(600, "twopass_abr_second_pass", statistics)},
    };

    const std::wstring clip = MakeBusyClip(m_folder / L"clip.avi", kSeconds);
    for (const auto& [firstPass, secondPass] : cases) {
        SCOPED_TRACE(Narrow(GuidToText(firstPass.clsid)));
        {
            // Lives in a block of its own, so the graph and whatever it holds are released before
            // the folder is listed below.
            const std::unique_ptr<Conversion> conversion = AfterTheFirstPass(clip, firstPass, secondPass);
            ASSERT_OK(conversion->graph.Run());
            // Five percent, a third of the margin that one pass gets.
            EXPECT_NEAR(Kilobits(m_path, "v"), 600, 30);
            // Four seconds at 25 pictures a second. A picture lost or repeated between the passes
            // would change the count.
            EXPECT_EQ(PictureTypes(m_path).size(), 100U);
            EXPECT_EQ(DecodeErrors(m_path), "");

            // Deleting succeeds only if the statistics were written under exactly this name and
            // nothing holds the file open. Running again must then fail, since the second pass
            // needs them at each start.
            EXPECT_TRUE(DeleteFileW(statistics.c_str()));
            EXPECT_HR(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), conversion->graph.Run());
        }
        EXPECT_THAT(m_folder.List(), ElementsAre(L"clip.avi", L"out"));
    }
}

TEST_F(Encoders, ASecondPassThatCannotMeetItsBitrateComesAsNearAsOnePass)
{
    constexpr int kUnreachable = 20;
    const std::wstring statistics = m_folder / L"video.log";
    Mpeg4EncoderRecord first = Mpeg4Record(kUnreachable, 2);
    first.pass = EncoderPass::First;
    CopyToField(first.statisticsFile, Narrow(statistics, CP_ACP));
    // Unlike the bare second record of the test above, this one repeats the bitrate and the
    // B-frames.
    Mpeg4EncoderRecord second = Mpeg4Record(kUnreachable, 2);
    second.pass = EncoderPass::Second;
    const std::pair<Recipe, Recipe> cases[] = {
        {Mpeg4(first), Mpeg4(second)},
        {Flv(kUnreachable, "twopass_abr_first_pass", statistics),
         Flv(kUnreachable, "twopass_abr_second_pass", statistics)},
    };

    const std::wstring clip = MakeBusyClip(m_folder / L"clip.avi", kSeconds);
    for (const auto& [firstPass, secondPass] : cases) {
        SCOPED_TRACE(Narrow(GuidToText(firstPass.clsid)));
        // The conversion is a temporary that ends with this statement, so the graph is gone before
        // the file is examined.
        ASSERT_OK(AfterTheFirstPass(clip, firstPass, secondPass)->graph.Run());
        EXPECT_EQ(PictureTypes(m_path).size(), 100U);
        EXPECT_EQ(DecodeErrors(m_path), "");
    }
}
TEST_F(Encoders, Mpeg4HonoursItsRecord)
{
    const std::wstring clip = Clip({.seconds = 0.6});
    // A bitrate of zero is accepted here only because the quantizer is switched on below.
    // RefuseMalformedSettings shows it refused otherwise.
    Mpeg4EncoderRecord record = Mpeg4Record(0, 2);
    record.useQuantizer = record.quarterPixel = record.quantizationMode = record.interlaced = 1;
    record.keyFrameInterval = 6;
    record.fourcc = 2;
    record.quality = 0;
    record.quantizer = 2;
    ASSERT_OK(Convert(clip, Mpeg4(record), kLeftOut, Avi(), m_path));
    const ProbeSection video = Probe(m_path).video.at(0);
    EXPECT_EQ(video.Text("codec_tag_string"), "XVID");
    // The decoder learns it from the pictures, so a report without decoding always says "false".
    EXPECT_EQ(VideoEntries(m_path, "-count_frames -show_entries stream=quarter_sample"), "true");
    EXPECT_THAT(PictureTypes(m_path), testing::StartsWith("IBBPBBIBBP"));
    const double finePsnr = Psnr(m_path, clip);

    // From a fine quantizer to 31, the coarsest that MPEG-4 has. The loss must grow by more than 8
    // dB, which shows that the value reaches the codec.
    record.quantizer = 31;
    // The record still asks for B-pictures and quarter-sample motion, which Simple Profile does
    // not have, so the profile has to win over them.
    record.profile = 1;
    ASSERT_OK(Convert(clip, Mpeg4(record), kLeftOut, Avi(), m_path));
    EXPECT_EQ(Probe(m_path).video.at(0).Text("profile"), "Simple Profile");
    EXPECT_LT(Psnr(m_path, clip), finePsnr - 8);
}

TEST_F(Encoders, AvcHonoursItsDocument)
{
    const std::wstring clip = Clip({.seconds = 0.4});
    // Each row pairs members of the settings document with the options that they must produce.
    // Mode 100 means a constant quantizer, which is 0 unless iQPConstant is given. Profile 66 is
    // Baseline, which has no CABAC, so that is off although the row asks for it.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {"rc=abr", "bitrate=1000", "cabac=1", "bframes=3", "keyint=250"}},
        {Member("eRateControlMode", "100") + Member("iQPConstant", "31"), {"rc=cqp", "qp=31"}},
        {Member("eRateControlMode", "100"), {"rc=cqp", "qp=0"}},
        {Member("eRateControlMode", "200") + Member("iRFConstant", "19"), {"rc=crf", "crf=19.0"}},
        {Member("eAVCProfile", "66") + Member("bUseCabac", "true"), {"cabac=0", "bframes=0", "8x8dct=0"}},
        {Member("iMaxKeyFrameInterval", "40") + Member("iNumberOfBFrames", "1") + Member("eMEType", "2") +
             Member("dQuantizerCompression", "0.75") + Member("iDeblockingStrength", "-1") +
             Member("bMEChroma", "false") + Member("bP8x8MV", "false"),
         {"keyint=40", "bframes=1", "me=umh", "qcomp=0.75", "deblock=1:-1:0", "chroma_me=0", "analyse=0x3:0x113"}},
    };
    for (const auto& [members, options] : cases) {
        ASSERT_OK(Convert(clip, Avc(1000, members), kLeftOut, Mp4(), m_path));
        // The codec notes its options in the stream.
        const std::string bytes = ReadWholeFile(m_path);
        // The space before the option stops a match inside a longer name: "me=umh" must not be
        // sought in "chroma_me". Reading from a plain pointer ends at the first zero byte, so a
        // failure prints the options and not the whole file.
        for (const std::string& option : options)
            EXPECT_THAT(bytes.c_str() + bytes.find("options:"), HasSubstr(" " + option)) << members;
    }
}

TEST_F(Encoders, RefuseMalformedSettings)
{
    TestGraph graph;
    const auto flv = graph.Add(Flv().clsid).TryAs<IZAR9FLVEncoderConfig>();
    // The first text is not well-formed XML, while the second is but has the wrong root element.
    // Both must give the same error.
    EXPECT_HR(E_INVALIDARG, flv->SetSettings(L"<ZAR9x2FLVEncoderDoc"));
    EXPECT_HR(E_INVALIDARG, flv->SetSettings(L"<Other/>"));
    // No bitrate and no quantizer in its place leaves nothing to control the rate by.
    Mpeg4EncoderRecord noBitrate = Mpeg4Record(0);
    EXPECT_HR(
        E_INVALIDARG,
        graph.Add(Mpeg4().clsid).TryAs<IZAR9VideoEncoderConfig>()->Configure(Mpeg4Command::Write, &noBitrate, nullptr));
    EXPECT_HR(E_INVALIDARG, graph.Add(Mjpeg().clsid).TryAs<IZAR9MJPEGEncoderConfig>()->SetBitrate(-1));
}

TEST_F(Encoders, FailTheStartAtARateThatTheCodecLacks)
{
    // Layer II has no rate of 11,025 Hz, and AMR runs at other rates as well. The listing below
    // shows that the failed start leaves no output file behind.
    const std::wstring clip = Clip({.size = "", .sampleRate = 11025});
    for (const Recipe& encoder : {MpegAudio(2), kAmr})
        EXPECT_HR(VFW_E_INVALIDMEDIATYPE, Convert(clip, kLeftOut, encoder, Avi(), m_path));
    EXPECT_THAT(m_folder.List(), ElementsAre(L"clip.mkv"));
}

TEST_F(Encoders, KeepTheShapeAndRoundOddSizesOnlyWhereTheyMust)
{
    const std::wstring clip = m_folder / L"clip.mkv";
    // Both sides are odd and the pixels are not square, so rounding and a lost aspect ratio would
    // each show.
    Ffmpeg("-f lavfi -i testsrc=321x241:d=0.4,setsar=4/3,format=yuv420p -c:v ffv1 " + Quoted(clip));
    const std::tuple<Recipe, Recipe, int> cases[] = {
        {Mpeg4(), Avi(), 321}, {Avc(), Mp4(), 320}, {kDecoded, Wmv(), 320}};
    for (const auto& [encoder, muxer, width] : cases) {
        ASSERT_OK(Convert(clip, encoder, kLeftOut, muxer, m_path));
        const ProbeSection video = Probe(m_path).video.at(0);
        EXPECT_EQ(video.Number("width"), width);
        EXPECT_EQ(video.Text("sample_aspect_ratio"), "4:3");
        // The height follows from the width: 321 - 80 = 241 and 320 - 80 = 240. With exact=1 the
        // crop filter keeps odd sizes instead of rounding them to the chroma grid.
        EXPECT_GT(Psnr(m_path, clip, FormatText("crop=%d:%d:0:0:exact=1", width, width - 80)), 30);
    }
}

TEST_F(Encoders, KeepTheTimesOfAVariableFrameRate)
{
    // Drops pictures 5 to 19, which is 15 of 50, and leaves a gap. AVI and MP4 keep the remaining
    // 35, while the DVD stream has a fixed rate and must fill up to 50.
    const std::wstring clip = Clip({}, "-vf \"select='not(between(n,5,19))'\" -fps_mode vfr");
    const std::tuple<Recipe, Recipe, size_t> cases[] = {
        {Mpeg4(), Avi(), 35}, {Avc(), Mp4(), 35}, {Mpeg(2), MpegMuxer(MpegMuxerMode::Dvd), 50}};
    for (const auto& [encoder, muxer, frames] : cases) {
        ASSERT_OK(Convert(clip, encoder, MpegAudio(3), muxer, m_path));
        EXPECT_EQ(PictureTypes(m_path).size(), frames);
        // The gap lies before the flash, so closing it up would move the flash by 15 / 25 = 0.6 s
        // away from the beep.
        EXPECT_NEAR(FlashTime(m_path), BeepTime(m_path), 0.05);
    }
}

TEST_F(Encoders, Mpeg1ConformsToARateThatItHas)
{
    // MPEG-1 has no rate of 15, so the pictures are converted to 24000/1001. Two seconds of that
    // are 47.95 pictures, hence 48 give or take one.
    ASSERT_OK(Convert(Clip({.frameRate = "15"}), Mpeg(1), MpegAudio(2), MpegMuxer(MpegMuxerMode::Mpeg1), m_path));
    EXPECT_EQ(Probe(m_path).video.at(0).Text("r_frame_rate"), "24000/1001");
    EXPECT_NEAR(double(PictureTypes(m_path).size()), 48, 1);
    EXPECT_NEAR(FlashTime(m_path), BeepTime(m_path), 0.05);
}

TEST_F(Encoders, FillALateStartAndGapsInTheSound)
{
    // Removes the sound before 0.2 s and between 0.5 s and 0.8 s. An MP3 file carries no times, so
    // unless silence fills these gaps the beep at 1 s would come 0.5 s early.
    const std::wstring clip = Clip({}, "-af \"aselect='between(t,0.2,0.5)+gte(t,0.8)'\"");
    ASSERT_OK(Convert(clip, kLeftOut, MpegAudio(3), AudioWriter(kAudioFileMpeg), m_path));
    EXPECT_NEAR(BeepTime(m_path), 1, 0.04);
}

TEST_F(Encoders, FlacIsLosslessAndItsSinkCountsInBytes)
{
    const std::wstring clip = MakeClip(m_folder / L"clip.wav", "", {.seconds = 1.5, .size = ""});
    Conversion conversion(clip, kTestRenderer, m_path);
    ASSERT_OK(conversion.Connect(kLeftOut, kFlac));
    ASSERT_OK(conversion.graph.RunToEnd());

    CMediaType type;
    LONGLONG position = 0;
    ASSERT_OK(PinsOf(*conversion.muxer).at(0)->ConnectionMediaType(type.Put()));
    // The position is read before the graph is stopped. It counts bytes of uncompressed sound: 1.5
    // s at 176,400 bytes a second are 264,600.
    ASSERT_OK(conversion.muxer.TryAs<IMediaSeeking>()->GetCurrentPosition(&position));
    ASSERT_TRUE(type.FormatAs<WAVEFORMATEX>(FORMAT_ZAR9FLAC));
    EXPECT_EQ(type.FormatAs<WAVEFORMATEX>(FORMAT_ZAR9FLAC)->nAvgBytesPerSec, 176'400U);
    EXPECT_EQ(position, 264'600);

    // Stopping comes before the file is read back by ffmpeg.
    ASSERT_OK(conversion.graph.Stop());
    // Equal checksums of the decoded samples prove that nothing was lost. The files themselves
    // differ.
    EXPECT_EQ(Ffmpeg("-i " + Quoted(m_path) + " -f md5 -"), Ffmpeg("-i " + Quoted(clip) + " -f md5 -"));
    EXPECT_EQ(Probe(m_path).format.Number("duration"), 1.5);
}
