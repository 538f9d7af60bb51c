/*
 * Converts short synthetic clips through the resize modes and picture filters and measures what
 * comes out. Where FFmpeg has an equal operation, the source goes through it and serves as the
 * reference for a PSNR threshold; otherwise a test compares the output's contrast, colour or
 * steadiness with the source's own. The fixture's helpers read `source` when they are called, so a
 * test that replaces the clip does so before it converts.
 */
#include "support/conversion/Conversion.h"

namespace {

struct Pictures : Conversion {
    /// No flash, which would make any two pictures alike.
    std::wstring source = Clip(L"in.mkv", "-c:v ffv1", {.sampleRate = 0, .markerAt = 9});

    // The high bitrate keeps coding loss from deciding the PSNR figures.
    static Profile Generous(const char* example = "avi") { return Profile(example).VideoBitrate(8000); }

    std::wstring Processed(ZAR9FilterType type, const std::wstring& settings = L"")
    {
        return Convert({.source = source, .profile = Generous(), .processor = ProcessorOf(type, settings)});
    }
};

std::wstring Rotation(int quarterTurns, int fillMode)
{
    return Widen(
        FormatText(R"(<ZAR9VideoRotatorSettingsDoc eRotationMode="%d" eFillMode="%d" />)", quarterTurns, fillMode));
}

/// The distance between the darkest and the brightest pixel of the first frame.
int Contrast(const std::wstring& path)
{
    // Shrinking to 32x24 averages neighbouring pixels, so a single stray one hardly counts.
    const std::string bytes = Ffmpeg("-i " + Quoted(path) + " -frames:v 1 -vf scale=32:24 -pix_fmt gray -f rawvideo -");
    // Without uint8_t, a signed char would rank pixels above 127 as the darkest. The two values
    // are copied out, so the temporary vector may go.
    const auto [darkest, brightest] = std::ranges::minmax(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return brightest - darkest;
}

} // namespace

TEST_F(Pictures, ResizeModesFitThePictureTheirOwnWay)
{
    // The source is 320x240. At a height of 200 it is 266 wide, which leaves bars of about (400 -
    // 266) / 2, taken as 66. Cut keeps 320x160 instead, which already has the 2:1 shape of
    // 400x200.
    const std::pair<ResizeMode, const char*> cases[] = {
        {ResizeMode::Off, "null"},
        {ResizeMode::Stretch, "scale=400:200"},
        {ResizeMode::Letterbox, "scale=266:200,pad=400:200:66:0"},
        {ResizeMode::PanAndScan, "scale=266:200,pad=400:200:66:0"},
        {ResizeMode::Cut, "crop=320:160,scale=400:200"},
    };
    for (const auto& [mode, reference] : cases)
        EXPECT_GE(Psnr(Convert({source, Generous().Resize(mode, 400, 200)}), source, reference), 27) << reference;
}

TEST_F(Pictures, TheRotatorTurnsClockwiseInsideTheFrame)
{
    EXPECT_GE(Psnr(Processed(ZAR9_FILTER_ROTATOR, Rotation(0, 0)), source), 30);
    EXPECT_GE(Psnr(Processed(ZAR9_FILTER_ROTATOR, Rotation(2, 0)), source, "hflip,vflip"), 30);
    // A quarter turn makes 240x320, which fits the frame as 180x240 with bars of (320 - 180) / 2 =
    // 70.
    EXPECT_GE(
        Psnr(Processed(ZAR9_FILTER_ROTATOR, Rotation(1, 0)), source, "transpose=clock,scale=180:240,pad=320:240:70:0"),
        27);
    // Three turns clockwise are one anticlockwise. This fill mode crops to 240x180 and enlarges by
    // 4/3 to fill the frame.
    EXPECT_GE(
        Psnr(Processed(ZAR9_FILTER_ROTATOR, Rotation(3, 1)), source, "transpose=cclock,crop=240:180,scale=320:240"),
        27);
}

TEST_F(Pictures, AProcessingFilterServesBothPasses)
{
    const std::wstring clip = CommonClip();
    for (const char* example : {"avi", "mp4", "flv"}) {
        SCOPED_TRACE(example);
        const std::wstring output = Convert({.source = clip,
                                             .profile = Profile(example).TwoPasses(),
                                             .processor = ProcessorOf(ZAR9_FILTER_ROTATOR, Rotation(2, 0))});
        EXPECT_GE(Psnr(output, clip, "hflip,vflip"), 30);
        EXPECT_EQ(1u, Probe(output).audio.size());
        ExpectMarkerAt(1, output);
    }
}

TEST_F(Pictures, TheEnhancerFreshensADullPicture)
{
    source = Clip(L"dull.mkv", "-vf eq=contrast=0.4 -c:v ffv1", {.sampleRate = 0, .markerAt = 9});
    EXPECT_GT(Contrast(Processed(ZAR9_FILTER_ENHANCER)), 1.15 * Contrast(source));
}

TEST_F(Pictures, The3DFilterGivesEachEyeItsOwnView)
{
    source = Clip(L"grey.mkv", "-vf hue=s=0 -c:v ffv1", {.sampleRate = 0, .markerAt = 9});
    const std::wstring output = Processed(ZAR9_FILTER_3D);
    EXPECT_EQ(50, Probe(output).video.at(0).Number("nb_read_packets"));
    // Where the views differ, a grey picture gets coloured fringes.
    EXPECT_LT(Psnr(output, output, "hue=s=0"), 40);
    EXPECT_GT(Psnr(output, source), 15);
}

TEST_F(Pictures, TheStabiliserCalmsAShakingPicture)
{
    source = inputs / L"shaking.mkv";
    // The noise is enlarged to 368x288, which leaves the crop 48 pixels of play each way. Its
    // offsets run from 18 to 30, so it never meets an edge.
    Ffmpeg("-f lavfi -i "
           "\"color=gray:s=92x72:d=2,noise=alls=90,scale=368:288,crop=320:240:24+6*sin(n*2.1):24+6*cos(n*1.7)\" "
           "-c:v ffv1 " +
           Quoted(source));
    // The reference lacks the first frame, so each picture is compared with a later one; less
    // movement gives a higher figure.
    const auto steadiness = [](const std::wstring& path) { return Psnr(path, path, "trim=start_frame=1"); };
    // 3 dB more means that the mean squared difference is about halved.
    EXPECT_GT(steadiness(Processed(ZAR9_FILTER_STABILISATION)), steadiness(source) + 3);
}
