/*
 * Converts many kinds of media file and checks that picture and sound come out whole and in step.
 * Tables drive the parameterised tests: a row names a file and gives ffmpeg options, from which
 * the test makes its source just before converting it. The other tests build one special source
 * each, with uneven timing, interlacing, cover art, several tracks or the like. Lengths and
 * picture counts come from probing the output, likeness from Psnr, and synchrony from
 * ExpectMarkerAt, which has to be given the second at which the source was marked.
 */
#include "platform/support/Text.h"
#include "support/conversion/Conversion.h"

#include <cmath>

namespace {

struct InputCase {
    const char* name;
    const wchar_t* file;
    const char* encoding;
    ClipSource source = {};
};

const ClipSource kSound = {.size = ""};
// A sample rate of 0 asks for a clip without sound, and the test then skips its check of the
// sound's length.
const ClipSource kPicture = {.sampleRate = 0};
const ClipSource k48kHz = {.sampleRate = 48000};
const ClipSource kDv = {.size = "720x576", .sampleRate = 48000};

// Rows override the clip's defaults where a format is choosy: AMR narrowband is 8000 Hz mono, and
// H.263 knows few picture sizes. The offset of 95441.5 seconds starts a clip about 2.2 seconds
// before MPEG's 33-bit clock of 90 kHz runs over, at 2^33 / 90000 = 95443.7 seconds. Rows near the
// end give a container an unknown, absent or foreign extension, so that the content has to decide.
const InputCase kInputs[] = {
    {"avi_mpeg4_mp3", L"in.avi", "-c:v mpeg4 -vtag DX50 -q:v 2 -c:a libmp3lame"},
    {"avi_xvid_b_frames_ac3", L"in.divx", "-c:v mpeg4 -vtag XVID -bf 2 -q:v 2 -c:a ac3 -f avi"},
    {"avi_mjpeg_pcm", L"in.avi", "-c:v mjpeg -pix_fmt yuvj422p -q:v 2 -c:a pcm_s16le"},
    {"avi_msmpeg4v3_adpcm", L"in.avi", "-c:v msmpeg4 -vtag MP43 -q:v 2 -c:a adpcm_ms"},
    {"avi_msmpeg4v2_8_bit", L"in.avi", "-c:v msmpeg4v2 -q:v 2 -c:a pcm_u8"},
    {"avi_div3", L"in.avi", "-c:v msmpeg4 -vtag DIV3 -q:v 2 -c:a mp2"},
    {"avi_h264", L"in.avi", "-c:v libx264 -crf 14 -bf 0 -c:a pcm_s16le"},
    {"avi_rgb", L"in.avi", "-c:v rawvideo -pix_fmt bgr24 -c:a pcm_s16le"},
    {"avi_yuy2", L"in.avi", "-c:v rawvideo -pix_fmt yuyv422 -c:a pcm_s16le"},
    {"avi_i420", L"in.avi", "-c:v rawvideo -pix_fmt yuv420p -c:a pcm_mulaw"},
    {"avi_dv", L"in.avi", "-c:v dvvideo -pix_fmt yuv420p -c:a pcm_s16le", kDv},
    {"avi_other_codec", L"in.avi", "-c:v huffyuv -c:a pcm_s16le"},
    // Small and quickly made, since the encoder is slow.
    {"avi_cinepak",
     L"in.avi",
     "-c:v cinepak -max_extra_cb_iterations 0 -max_strips 1 -c:a pcm_s16le",
     {.size = "160x120"}},
    {"wav", L"in.wav", "", kSound},
    {"wav_24_bit", L"in.wav", "-c:a pcm_s24le", kSound},
    {"wav_float", L"in.wav", "-c:a pcm_f32le", kSound},
    {"wav_5_1", L"in.wav", "", {.size = "", .channels = 6}},
    {"wav_g726", L"in.wav", "-c:a g726 -b:a 32k", {.size = "", .sampleRate = 8000, .channels = 1}},
    {"wav_gsm", L"in.wav", "-c:a libgsm_ms", {.size = "", .sampleRate = 8000, .channels = 1}},
    {"au", L"in.au", "", kSound},
    {"aiff", L"in.aiff", "", kSound},
    {"mpeg1", L"in.mpg", "-c:v mpeg1video -q:v 2 -c:a mp2"},
    {"mpeg2_b_frames_ac3_5_1",
     L"in.vob",
     "-c:v mpeg2video -bf 2 -q:v 2 -c:a ac3",
     {.sampleRate = 48000, .channels = 6}},
    {"mpeg2_lpcm", L"in.vob", "-c:v mpeg2video -q:v 2 -c:a pcm_dvd", k48kHz},
    {"mpeg2_dts", L"in.vob", "-c:v mpeg2video -q:v 2 -c:a dca -strict -2", k48kHz},
    {"mpeg2_elementary", L"in.m2v", "-c:v mpeg2video -bf 2 -q:v 2", kPicture},
    {"ts_late_start", L"in.ts", "-c:v libx264 -crf 14 -c:a aac -output_ts_offset 50000"},
    {"ts_clock_wraps", L"in.m2ts", "-c:v mpeg2video -q:v 2 -c:a ac3 -output_ts_offset 95441.5", k48kHz},
    {"mp3", L"in.mp3", "", kSound},
    {"mp3_without_header", L"in.mp3", "-q:a 4 -write_xing 0", kSound},
    {"mp2", L"in.mp2", "", kSound},
    {"mp4_b_frames", L"in.mp4", "-c:v libx264 -crf 14 -bf 3 -c:a aac"},
    {"mp4_10_bit", L"in.mp4", "-c:v libx264 -crf 14 -pix_fmt yuv422p10le -c:a aac"},
    {"mp4_hevc", L"in.mp4", "-c:v libx265 -crf 14 -preset ultrafast -x265-params log-level=none -c:a aac"},
    {"m4a", L"in.m4a", "", kSound},
    {"3gp_h263_amr", L"in.3gp", "-c:v h263 -q:v 2 -c:a libopencore_amrnb -b:a 12200", {2, "352x288", "25", 8000, 1}},
    {"mov", L"in.mov", "-c:v mpeg4 -q:v 2 -c:a pcm_s16be"},
    {"mkv_vp8_vorbis", L"in.mkv", "-c:v libvpx -b:v 4M -deadline realtime -c:a libvorbis"},
    {"mka_opus", L"in.mka", "-c:a libopus", {.size = "", .sampleRate = 48000}},
    // Small, since the encoder is slow.
    {"webm_av1_opus",
     L"in.webm",
     "-c:v libaom-av1 -cpu-used 8 -crf 30 -c:a libopus",
     {.size = "160x120", .sampleRate = 48000}},
    {"ogg", L"in.ogg", "-c:a libvorbis", kSound},
    {"ogm", L"in.ogm", "-c:v libtheora -q:v 10 -c:a libvorbis -f ogg"},
    {"wmv", L"in.wmv", "-c:v wmv2 -q:v 2 -c:a wmav2"},
    {"asf_wmv1", L"in.asf", "-c:v wmv1 -q:v 2 -c:a wmav1"},
    {"wma", L"in.wma", "", kSound},
    {"rm", L"in.rm", "-c:v rv20 -q:v 2 -c:a ac3"},
    {"rm_14_4", L"in.rm", "-c:v rv10 -q:v 2 -c:a real_144", {.sampleRate = 8000, .channels = 1}},
    {"flac", L"in.flac", "", kSound},
    {"flv", L"in.flv", "-c:v flv -q:v 2 -c:a libmp3lame"},
    {"flv_h264_aac", L"in.flv", "-c:v libx264 -crf 14 -c:a aac"},
    {"unknown_extension", L"in.unknown", "-c:v mpeg4 -q:v 2 -c:a aac -f matroska"},
    {"no_extension", L"in", "-c:v mpeg4 -q:v 2 -c:a aac -f mp4"},
    {"wrong_extension", L"in.avi", "-c:v mpeg4 -q:v 2 -c:a aac -f mp4"},
    {"spaces_and_other_scripts", L"\u0444\u0438\u043B\u044C\u043C 50% \U0001F3AC.MKV", "-c:v mpeg4 -q:v 2 -f matroska"},
};

struct Inputs : Conversion, testing::WithParamInterface<InputCase> {};

/// A recording whose clock jumps by `jump` seconds after its first two.
struct JumpCase {
    const char* name;
    const wchar_t* file;
    const char* encoding;
    double jump;
};

const JumpCase kJumps[] = {
    {"ts_forward", L"in.ts", "-c:v libx264 -c:a aac", 100},
    {"ts_backward", L"in.ts", "-c:v libx264 -c:a aac", -100},
    {"ps_forward", L"in.mpg", "-c:v mpeg2video -q:v 2 -c:a mp2", 100},
    {"ps_backward", L"in.mpg", "-c:v mpeg2video -q:v 2 -c:a mp2", -100},
    {"flv_forward", L"in.flv", "-c:v flv -q:v 2 -c:a libmp3lame", 100},
    {"flv_backward", L"in.flv", "-c:v flv -q:v 2 -c:a libmp3lame", -100},
};

struct Jumps : Conversion, testing::WithParamInterface<JumpCase> {};

// Also the length of each half: the whole recording lasts 4 seconds, and its marker lies at 3, one
// second into the second half.
constexpr double kJumpAt = 2;

/// Moves the tags of an FLV file that lie from `from` to `to` seconds by `shift` seconds.
std::string ShiftFlvTags(std::string bytes, double from, double to, double shift)
{
    // Reads a big-endian number of `count` bytes. The cast to uint8_t keeps a byte above 0x7F from
    // being sign-extended over the bytes read before it.
    const auto read = [&](size_t at, int count) {
        uint32_t value = 0;
        for (int index = 0; index < count; ++index)
            value = value << 8 | uint8_t(bytes[at + index]);
        return value;
    };
    constexpr size_t kHeader = 9 + 4;
    constexpr size_t kTagHeader = 11;
    // A tag is an 11-byte header, its data and a 4-byte back pointer, and bytes 1 to 3 of the
    // header give the data's length: 100 bytes of data make a step of 115. The condition keeps the
    // header reads inside the string, and a length that leads past the end finishes the loop.
    for (size_t tag = kHeader; tag + kTagHeader <= bytes.size(); tag += kTagHeader + read(tag + 1, 3) + 4) {
        const double seconds = (read(tag + 4, 3) | read(tag + 7, 1) << 24) / 1000.0;
        // The range is half open, so a tag at exactly 2 seconds belongs to the second part and not
        // to the first.
        if (seconds < from || seconds >= to)
            continue;
        // The time goes back in milliseconds, its low 24 bits into bytes 4 to 6 and its top 8 into
        // byte 7. A tag at 2.5 seconds moved by 100 becomes 102500, or 0x019064, stored as 01 90
        // 64 00. No byte is added or removed, so the chain of tag lengths stays valid.
        const auto moved = uint32_t(std::lround((seconds + shift) * 1000));
        for (const auto& [at, bits] : {std::pair{4, 16}, {5, 8}, {6, 0}, {7, 24}})
            bytes[tag + at] = char(moved >> bits);
    }
    return bytes;
}

/// Sources of an MPEG system stream follow one another byte for byte.
std::string JoinedStreams(const JumpCase& jump, const TempFolder& folder)
{
    // A backward jump makes the first part late, since the second would otherwise need a negative
    // offset. For a jump of 100 the parts begin at 0 and 102 seconds; for -100 they begin at 100
    // and 2, and the clock falls from 102 to 2 at the joint.
    const double firstOffset = jump.jump < 0 ? -jump.jump : 0;
    const double secondOffset = jump.jump < 0 ? kJumpAt : kJumpAt + jump.jump;
    std::string bytes;
    // The first part's marker is set at 10 seconds, past its end, which leaves the second part's
    // as the one to be found, 3 seconds into the whole. The prefixes keep the parts apart from the
    // joined file, which the caller writes to the same folder under the plain name.
    for (const auto& [name, offset, marker] : {std::tuple{L"1", firstOffset, 10.0}, {L"2", secondOffset, 1.0}}) {
        const std::wstring part = folder / (name + std::wstring(jump.file));
        MakeClip(part, jump.encoding + FormatText(" -output_ts_offset %g", offset),
                 {.seconds = kJumpAt, .markerAt = marker});
        bytes += ReadWholeFile(part);
    }
    return bytes;
}

/// The peak of the first audio stream, as a share of full scale.
double Peak(const std::wstring& path)
{
    // The odd bytes are the signed high halves of 16-bit little-endian samples, so the result
    // moves in steps of 1/128. A sample at half of full scale has the high byte 64 and gives 0.5.
    const std::string bytes = Samples(path);
    int peak = 0;
    for (size_t i = 1; i < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<signed char>(bytes[i])));
    return peak / 128.0;
}

} // namespace

TEST_P(Inputs, ArriveWholeAndInSync)
{
    const auto& [name, file, encoding, clip] = GetParam();
    const bool hasPicture = !clip.size.empty();
    const std::wstring source = Clip(file, encoding, clip);
    const std::wstring output = Convert({.source = source,
                                         .profile = hasPicture ? Profile("avi").VideoBitrate(8000) : "wav",
                                         .output = outputs / file});

    if (hasPicture) {
        // A picture that an encoder repeats may be stored as an empty packet, which FFmpeg's readers skip.
        const double sourcePictures = Probe(source).video.at(0).Number("nb_read_packets");
        const ProbeSection video = Probe(output).video.at(0);
        // The source is held loosely to 2 seconds of 25 pictures, and the output closely to the
        // source's own count, so that pictures lost in making the source are not blamed on the
        // conversion.
        EXPECT_NEAR(50, sourcePictures, 4);
        EXPECT_NEAR(sourcePictures, video.Number("nb_read_packets"), 1);
        EXPECT_NEAR(2, VideoSeconds(output), 0.1);
        EXPECT_GE(Psnr(output, source, "scale=" + video.Text("width") + ":ih"), 30);
    }
    if (clip.sampleRate > 0) {
        // As long as the source lasts by its own account: in some containers the sound begins before the picture.
        EXPECT_NEAR(Probe(source).format.Number("duration"), AudioSeconds(output), 0.1);
    }
    ExpectMarkerAt(1, output);
}

INSTANTIATE_TEST_SUITE_P(, Inputs, testing::ValuesIn(kInputs), kByName);

// At 25 pictures a second the filter keeps 46 of 100, which would last 1.84 seconds instead of 4
// if they were played evenly. Keeping all pictures after 3.7 seconds puts the last one at 3.96;
// with every fifth alone it would be at 3.8, too early for the tolerance of 0.1.
TEST_F(Conversion, VariableFrameRateKeepsItsTiming)
{
    // Every frame for a second, then every fifth; the flash begins on one that is kept.
    Ffmpeg("-i " + Quoted(CommonClip({.seconds = 4, .markerAt = 3})) +
           " -vf \"select='lt(t,1)+not(mod(n,5))+gt(t,3.7)'\" -fps_mode vfr -c:a copy " + Quoted(inputs / L"vfr.mp4"));
    for (const char* profile : {"avi", "mp4", "mpeg2"}) {
        SCOPED_TRACE(profile);
        const std::wstring output = Convert({inputs / L"vfr.mp4", profile});
        EXPECT_NEAR(4, VideoSeconds(output), 0.1);
        ExpectMarkerAt(3, output);
    }
}

TEST_F(Conversion, InterlacedVideoLosesItsCombs)
{
    // A white bar that moves between the two fields of each frame.
    const std::wstring source = inputs / L"interlaced.mpg";
    Ffmpeg(
        "-f lavfi -i "
        "\"color=black:s=320x240:r=50:d=2[b];color=white:s=40x240:r=50:d=2[w];[b][w]overlay=x=n*8-300*floor(n*8/300),"
        "interlace=lowpass=0\" -c:v mpeg2video -q:v 2 -flags +ildct+ilme " +
        Quoted(source));
    // Counts the pixels that differ strongly between two neighbouring rows, over a fifth of a
    // second. The rows are 320 pixels wide and come in pairs, so `i + 320` stays inside the data
    // for a pixel of the first row. The bar moves 8 pixels from field to field, which leaves 16
    // differing pixels at its two edges: about 80 in five combed frames, against the 50 asked for.
    const auto combing = [](const std::wstring& path) {
        const std::string rows =
            Ffmpeg("-i " + Quoted(path) + " -vf trim=0.2:0.4,crop=iw:2:0:100 -pix_fmt gray -f rawvideo -");
        int differing = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            differing += i / 320 % 2 == 0 && std::abs(uint8_t(rows[i]) - uint8_t(rows[i + 320])) > 100;
        return differing;
    };
    EXPECT_GT(combing(source), 50);
    EXPECT_LT(combing(Convert({source})), 10);
}

TEST_F(Conversion, AnamorphicAndOddSizesKeepTheirShape)
{
    const std::pair<std::wstring, double> cases[] = {
        {Clip(L"anamorphic.mpg", "-c:v mpeg2video -q:v 2 -aspect 16:9", {.size = "720x576"}), 16.0 / 9},
        {Clip(L"odd.mkv", "-vf scale=321:243,setsar=1 -c:v ffv1 -pix_fmt yuv444p"), 321.0 / 243},
    };
    for (const auto& [source, aspect] : cases) {
        for (const char* profile : {"avi", "mp4", "wmv"}) {
            SCOPED_TRACE(Narrow(source) + " to " + profile);
            const std::wstring output = Convert({source, profile});
            const ProbeSection video = Probe(output).video.at(0);
            // Pixels need not be square: 720x576 shown at 16:9 has a pixel aspect of 64:45, and
            // 1.25 * 64 / 45 = 1.78. A ratio that is 0 or not a number fails the comparison below
            // and counts as 1.
            const double pixelAspect = video.Number("sample_aspect_ratio");
            EXPECT_NEAR(aspect, video.Number("width") / video.Number("height") * (pixelAspect > 0 ? pixelAspect : 1),
                        0.02);
            EXPECT_GE(Psnr(output, source, "scale=" + video.Text("width") + ":" + video.Text("height")), 25);
        }
    }
}

// The MP3 file carries its cover as a second stream, which a reader could take for video. The
// sound has to come through with its length and marker unharmed.
TEST_F(Conversion, CoverArtIsNoVideo)
{
    const std::wstring source = inputs / L"song.mp3";
    Ffmpeg("-i " + Quoted(Clip(L"plain.mp3", "", kSound)) + " -i " +
           Quoted(Clip(L"cover.png", "-frames:v 1", kPicture)) + " -map 0 -map 1 -c copy " + Quoted(source));
    const std::wstring output = Convert({source, "ogg"});
    EXPECT_NEAR(2, AudioSeconds(output), 0.1);
    ExpectMarkerAt(1, output);
}

TEST_F(Conversion, AudioTracksAreChosenByIndexOrById)
{
    // The second track is the quieter one. A program stream numbers them from 0xC0.
    const std::wstring source = Clip(L"two.mpg", "-map 0 -map 1 -map 1 -filter:a:1 volume=0.25 -c:a mp2");
    // The tolerances keep the two tracks apart: 0.42 to 0.58 for the first, and 0.085 to 0.165 for
    // the one at a quarter of its volume.
    EXPECT_NEAR(0.5, Peak(Convert({.source = source, .profile = "wav", .audio = {{0xC0, true}}})), 0.08);
    EXPECT_NEAR(0.125, Peak(Convert({.source = source, .profile = "wav", .audio = {{0xC1, true}}})), 0.04);
    EXPECT_NEAR(0.5, Peak(Convert({.source = source, .profile = "wav", .audio = {{0}}})), 0.08);
    EXPECT_NEAR(0.125, Peak(Convert({.source = source, .profile = "wav", .audio = {{1}}})), 0.04);

    // The source has two tracks, so the index 2 finds none; it is passed over and does not fail
    // the job.
    EXPECT_EQ(2u, Probe(Convert({.source = source, .audio = {{0}, {1}, {2}}})).audio.size());
}

TEST_P(Jumps, AreBridged)
{
    const JumpCase& jump = GetParam();
    const std::wstring source = inputs / jump.file;
    if (std::wstring_view(jump.file).ends_with(L".flv")) {
        // FLV parts cannot be joined byte for byte, because each has its own file header. One clip
        // of the full length is made instead, and its tags are moved in place.
        MakeClip(source, jump.encoding, {.seconds = 2 * kJumpAt, .markerAt = kJumpAt + 1});
        // Backwards, the first part is late.
        const auto [from, to] = jump.jump > 0 ? std::pair(kJumpAt, 1e9) : std::pair(0.0, kJumpAt);
        WriteWholeFile(source, ShiftFlvTags(ReadWholeFile(source), from, to, std::abs(jump.jump)));
    } else {
        WriteWholeFile(source, JoinedStreams(jump, inputs));
    }

    const std::wstring output = Convert({source});
    // A jump that was kept would show here as a length of some 100 seconds. The lengths of picture
    // and sound are checked apart, since one could be bridged without the other.
    EXPECT_NEAR(2 * kJumpAt, Probe(output).format.Number("duration"), 0.3);
    EXPECT_NEAR(2 * kJumpAt, VideoSeconds(output), 0.3);
    EXPECT_NEAR(2 * kJumpAt, AudioSeconds(output), 0.3);
    ExpectMarkerAt(kJumpAt + 1, output);
}

INSTANTIATE_TEST_SUITE_P(, Jumps, testing::ValuesIn(kJumps), kByName);

TEST_F(Conversion, AFrameRateThatTheHeaderLacksIsTakenFromThePackets)
{
    // GStreamer's ASF writer gives no frame rate, and counts the pictures from another time than the sound. Under
    // Wine the tests' runner may hide GStreamer's plugins from the system's splitters; the writer needs them.
    const std::wstring source = inputs / L"gstreamer.wmv";
    const CommandResult made = RunCommand(
        "env -u GST_PLUGIN_SYSTEM_PATH -u GST_PLUGIN_SYSTEM_PATH_1_0 -u GST_REGISTRY -u GST_REGISTRY_1_0 "
        "gst-launch-1.0 -q videotestsrc num-buffers=225 ! video/x-raw,framerate=25/1,width=320,height=240 ! "
        "avenc_wmv2 ! queue ! mux. audiotestsrc num-buffers=388 ! audio/x-raw,rate=44100,channels=2 ! avenc_wmav2 ! "
        "queue ! asfmux name=mux ! filesink location=" +
        Quoted(source));
    ASSERT_EQ(0, made.exitCode) << made.errors;

    const std::wstring output = Convert({source});
    const ProbeSection video = Probe(output).video.at(0);
    EXPECT_EQ(25, video.Number("r_frame_rate"));
    // Equal counts mean that a rate worked out wrongly has not made the conversion drop or repeat
    // pictures. The source holds 225 of them, 9 seconds at 25 a second.
    EXPECT_EQ(Probe(source).video.at(0).Number("nb_read_packets"), video.Number("nb_read_packets"));
    EXPECT_NEAR(VideoSeconds(output), AudioSeconds(output), 0.1);
}

TEST_F(Conversion, OneChannelBecomesTwoAtTheSameLevel)
{
    const std::wstring source = Clip(L"mono.wav", "", {.size = "", .channels = 1});
    const std::wstring output = Convert({.source = source, .profile = "wav"});
    ASSERT_EQ(2, Probe(output).audio.at(0).Number("channels"));

    const std::string mono = Samples(source);
    const std::string stereo = Samples(output);
    // Has to hold before the loop, which reads twice as far into `stereo` as into `mono`.
    ASSERT_EQ(2 * mono.size(), stereo.size());
    // `sample` is a byte offset that moves by one 16-bit sample. The mono sample at byte 6 must
    // appear at bytes 12 and 14, the left and right channel of one stereo frame. The comparison is
    // exact, so even a small change of level fails, and ASSERT stops at the first difference.
    for (size_t sample = 0; sample < mono.size(); sample += 2) {
        ASSERT_EQ(mono.substr(sample, 2), stereo.substr(2 * sample, 2)) << sample;
        ASSERT_EQ(mono.substr(sample, 2), stereo.substr(2 * sample + 2, 2)) << sample;
    }
}
