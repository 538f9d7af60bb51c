/*
 * Converts from a DVD folder and a CD image that the test helpers build, and compares the results
 * with the constants and samples those helpers publish. Whole titles and chapters are checked by
 * length and by a marker in the picture, a subpicture by the colour of one pixel, and a CD track
 * by its exact samples. Times on the disc count from the start of a title, so a check on a
 * converted range first takes off the start of that range.
 */
#include "support/media/Discs.h"
#include "support/conversion/Conversion.h"

namespace {

using namespace test_dvd;

/// The red of a DVD's subpicture at the middle of its box, from the picture at that time.
bool ShowsTheSubpictureAt(double seconds, const std::wstring& path)
{
    // Must equal the width in the scale filter below, because the pixel's offset is computed from
    // it.
    constexpr int kWidth = 352;
    const std::string picture = Ffmpeg(FormatText("-ss %g -i ", seconds) + Quoted(path) +
                                       " -frames:v 1 -vf scale=352:288 -pix_fmt rgb24 -f rawvideo -");
    // The raw picture has no header and three bytes a pixel, row after row, so the offset is 3 *
    // (row * width + column).
    const size_t at =
        3 * (size_t(kSubpictureTop + kSubpictureSize / 2) * kWidth + kSubpictureLeft + kSubpictureSize / 2);
    EXPECT_GT(picture.size(), at + 2);
    // EXPECT_GT does not end the function, so the size is tested again before bytes are read; a
    // time past the end of the film gives no picture. The casts are needed because a plain char
    // may be signed, and a red of 200 would then compare as -56. The wide limits allow for the
    // loss in coding.
    return picture.size() > at + 2 && uint8_t(picture[at]) > 180 && uint8_t(picture[at + 1]) < 100 &&
           uint8_t(picture[at + 2]) < 100;
}

/// The element of the job document that begins with `start`, up to its end tag.
std::wstring ElementOf(const std::wstring& xml, const std::wstring& start)
{
    // `start` must begin with the bracket and hold a space after the name: from `<ocStreamSettings
    // AATypeName=` this takes the 16 letters between them.
    const std::wstring name = start.substr(1, start.find(L' ') - 1);
    const size_t begin = xml.find(start);
    const size_t end = xml.find(L"</" + name + L">", begin);
    // The 3 stands for the characters `</` and `>` around the name in the end tag. The first end
    // tag of that name is taken, so the element must not contain another of its own kind.
    return xml.substr(begin, end + name.size() + 3 - begin);
}

} // namespace

TEST_F(Conversion, ADvdTitleAChapterAndASubpictureConvert)
{
    // The folder's name holds a space and an accented letter, so the path is tested along with the
    // disc.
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
    // The title's marker is at kFirstTitleMarkers[0]; the output begins at kChapterSeconds, so it
    // appears that much earlier.
    ExpectMarkerAt(kFirstTitleMarkers[0] - kChapterSeconds, chapter);
    // The middle of the time for which the subpicture is shown, counted from the start of the
    // chapter.
    const double shown = (kSubpictureStart + kSubpictureStop) / 2 - kChapterSeconds;
    EXPECT_TRUE(ShowsTheSubpictureAt(shown, chapter));
    // 0.4 s after its end the subpicture must be gone, which proves that the red is not part of
    // the film.
    EXPECT_FALSE(ShowsTheSubpictureAt(kSubpictureStop - kChapterSeconds + 0.4, chapter));

    // A subpicture stream may carry settings, here those of the video. It is then asked for nothing, so nothing is
    // blended, but the job converts.
    std::wstring withSettings;
    std::wstring xml = Describe({.source = disc,
                                 .from = kChapterSeconds,
                                 .to = 2 * kChapterSeconds,
                                 .subpictures = {{.number = kSubpictureId, .byId = true}},
                                 .kind = ZAR9_SOURCE_DVD},
                                &withSettings);
    const std::wstring settings = ElementOf(xml, L"<ocStreamSettings AATypeName=\"CQelvoBECmVideoSettings\">");
    const std::wstring none = L"<ocStreamSettings AATypeName=\"\" />";
    // The search starts at the list of subpicture streams, since an earlier stream may have an
    // empty settings element as well, and that one must stay.
    xml.replace(xml.find(none, xml.find(L"<m_vSubpictureStreams")), none.size(), settings);
    ASSERT_OK(host.converter->AddJobXML(In(xml)));
    EXPECT_TRUE(host.Run().Succeeded());
    EXPECT_EQ("", DecodeErrors(withSettings));
    const ProbeReport report = Probe(withSettings);
    // The video settings on the subpicture stream must not lead to a second video stream.
    EXPECT_EQ(1u, report.video.size());
    EXPECT_EQ(1u, report.audio.size());
    EXPECT_FALSE(ShowsTheSubpictureAt(shown, withSettings));
}

TEST_F(Conversion, ATrackOfACdImageArrivesSampleForSample)
{
    if (SystemSplittersOfThisRun() == SystemSplitters::Failing)
        GTEST_SKIP() << "The CD source hands its track to the system's WAVE Parser, and " << kSplittersFail;
    const CdImage image = MakeCdImage(inputs.Path());
    // The source is the file of the second track and titleOrTrack names the same track, counted
    // from 0. The empty video list asks for sound alone.
    const std::wstring track = Convert({.source = image.trackFiles[1],
                                        .profile = "wav",
                                        .video = {},
                                        .kind = ZAR9_SOURCE_AUDIO_CD,
                                        .titleOrTrack = 1});
    EXPECT_TRUE(Samples(track) == image.trackSamples[1]);
}
