#include "support/media/Discs.h"
#include "support/conversion/Conversion.h"

namespace {

using namespace test_dvd;

/// The red of a DVD's subpicture at the middle of its box, from the picture at that time.
bool ShowsTheSubpictureAt(double seconds, const std::wstring& path)
{
    constexpr int kWidth = 352;
    const std::string picture = Ffmpeg(FormatText("-ss %g -i ", seconds) + Quoted(path) +
                                       " -frames:v 1 -vf scale=352:288 -pix_fmt rgb24 -f rawvideo -");
    const size_t at =
        3 * (size_t(kSubpictureTop + kSubpictureSize / 2) * kWidth + kSubpictureLeft + kSubpictureSize / 2);
    EXPECT_GT(picture.size(), at + 2);
    return picture.size() > at + 2 && uint8_t(picture[at]) > 180 && uint8_t(picture[at + 1]) < 100 &&
           uint8_t(picture[at + 2]) < 100;
}

} // namespace

TEST_F(Conversion, ADvdTitleAChapterAndASubpictureConvert)
{
    const std::wstring disc = MakeDvd(inputs / L"disc é/");

    const std::wstring title = Convert({.source = disc, .kind = ZAR9_SOURCE_DVD, .titleOrTrack = 1});
    EXPECT_NEAR(kSecondTitleSeconds, VideoSeconds(title), 0.1);
    ExpectMarkerAt(kSecondTitleMarker, title);

    // The second chapter of the first title, with its subpicture blended in.
    const std::wstring chapter = Convert({.source = disc,
                                          .from = kChapterSeconds,
                                          .to = 2 * kChapterSeconds,
                                          .subpictures = {{.number = kSubpictureId, .byId = true}},
                                          .kind = ZAR9_SOURCE_DVD});
    EXPECT_NEAR(kChapterSeconds, VideoSeconds(chapter), 0.1);
    ExpectMarkerAt(kFirstTitleMarkers[0] - kChapterSeconds, chapter);
    const double shown = (kSubpictureStart + kSubpictureStop) / 2 - kChapterSeconds;
    EXPECT_TRUE(ShowsTheSubpictureAt(shown, chapter));
    EXPECT_FALSE(ShowsTheSubpictureAt(kSubpictureStop - kChapterSeconds + 0.4, chapter));
}

TEST_F(Conversion, ATrackOfACdImageArrivesSampleForSample)
{
    // The CD source hands its track to the system's WAVE Parser, which Wine builds on GStreamer plugins.
    if (!SystemSplitterReads(Clip(L"probe.wav", "", {.size = ""}), CLSID_WAVEParser))
        GTEST_SKIP() << "The system's WAVE Parser reads no WAVE file here";
    const CdImage image = MakeCdImage(inputs.Path());
    const std::wstring track = Convert({.source = image.trackFiles[1],
                                        .profile = "wav",
                                        .video = {},
                                        .kind = ZAR9_SOURCE_AUDIO_CD,
                                        .titleOrTrack = 1});
    EXPECT_TRUE(Samples(track) == image.trackSamples[1]);
}
