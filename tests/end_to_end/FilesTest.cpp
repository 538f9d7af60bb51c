// What arrives in the output folder besides picture and sound: parts, tags and chapters.
#include "support/conversion/Conversion.h"

namespace {

// The parameter is the name of an example profile.
struct Splitting : Conversion, testing::WithParamInterface<const char*> {};

/// Vorbis comments belong to the stream, all others to the file.
std::string TagOf(const std::wstring& path, const std::string& name)
{
    const ProbeReport report = Probe(path);
    // Joins what the file and its first audio stream say, so it works wherever the tag is kept. A
    // tag found in both places would come out doubled and fail the comparison.
    return report.format.Text("TAG:" + name) + report.audio.at(0).Text("TAG:" + name);
}

} // namespace

TEST_P(Splitting, KeepsEveryFrameInFilesUnderTheLimit)
{
    Profile profile = Profile(GetParam()).VideoBitrate(2000);
    // The unit is 1 << 20 bytes, which is the limit that each part is held to below.
    profile.Format().llSplittingSize.value = 1;
    const std::wstring first = Convert({NoisyClip(10), profile});

    const std::vector<std::wstring> parts = outputs.List();
    ASSERT_GE(parts.size(), 3u);
    // The first part keeps its plain name and later ones get a number of three digits. In the
    // sorted list "1.avi" comes before "1_002.avi", because a dot sorts before an underscore.
    EXPECT_EQ(L"1_002" + first.substr(first.rfind('.')), parts[1]);
    double frames = 0, sound = 0;
    for (const std::wstring& part : parts) {
        SCOPED_TRACE(Narrow(part));
        EXPECT_LE(ReadWholeFile(outputs / part).size(), 1u << 20);
        EXPECT_EQ("", DecodeErrors(outputs / part));
        frames += Probe(outputs / part).video.at(0).Number("nb_read_packets");
        sound += AudioSeconds(outputs / part);
    }
    // Ten seconds at 25 frames a second. The sum is exact, so a frame lost or written twice at a
    // cut is noticed.
    EXPECT_EQ(250, frames);
    // Sound is cut in whole coded blocks, so the allowance grows with the parts: 0.15 s for three.
    EXPECT_NEAR(10, sound, 0.05 * parts.size());
}

INSTANTIATE_TEST_SUITE_P(, Splitting, testing::Values("avi", "mp4", "wmv", "mpeg2", "ts"));

TEST_F(Conversion, TagsOfTheFirstJobObjectArrive)
{
    const std::wstring source = CommonClip();
    for (const std::string example : {"mp4", "mp3", "ogg", "wma", "wav"}) {
        SCOPED_TRACE(example);
        const std::wstring output = outputs / Widen("tagged." + example);
        const auto job = CreateServerObject<IZAR9MediaConverterJob>(CLSID_ZAR9MediaConverterJob);
        ASSERT_OK(job->SetProfile(In(Profile(example.c_str()).Xml())));
        ASSERT_OK(job->SetFiles(In(output), In(source), 0, 0));
        // No video stream is added, so the mp4 holds sound alone too, and TagOf finds its audio
        // stream.
        ASSERT_OK(job->AddAudioStream(0, FALSE));
        ASSERT_OK(job->SetMediaComment(In(L"title"), In(L"F\u00FCr Elise")));
        ASSERT_OK(job->SetMediaComment(In(L"artist"), In(L"Ludwig")));
        ASSERT_OK(host.converter->AddJob(job.Get()));
        ASSERT_TRUE(host.Run().Succeeded());

        EXPECT_EQ("F\xC3\xBCr Elise", TagOf(output, "title"));
        EXPECT_EQ("Ludwig", TagOf(output, "artist"));
    }
}

TEST_F(Conversion, BookmarksAndTextsOfASegmentBecomeChaptersAndTags)
{
    // Each edit puts its text right after the opening quote, so the attribute stays closed.
    // Bookmarks count in units of 100 ns: 15000000 is 1.5 s and 30000000 is 3 s.
    const std::wstring output = Convert({.source = CommonClip({.seconds = 4}),
                                         .profile = "mp4",
                                         .edits = {{L"vBookmark=\"", L"vBookmark=\"0;15000000;30000000;"},
                                                   {L"cMetaTitle=\"", L"cMetaTitle=\"Three acts"}}});
    const ProbeReport report = Probe(output);
    EXPECT_EQ("Three acts", report.format.Text("TAG:title"));
    ASSERT_EQ(3u, report.chapters.size());
    EXPECT_NEAR(1.5, report.chapters[1].Number("start_time"), 0.05);
    EXPECT_NEAR(3.0, report.chapters[2].Number("start_time"), 0.05);
}

TEST_F(Conversion, TheSourceIsNeverItsOwnOutput)
{
    const std::wstring source = Clip(L"clip.avi", "");
    // Kept to prove that the refusal comes before the source is opened for writing.
    const std::string before = ReadWholeFile(source);
    Profile unnamed = "avi";
    unnamed.Format().sFileExt.value = "";
    // "./clip.avi" is the same file under another spelling, which a plain comparison of the two
    // texts would miss.
    for (const wchar_t* name : {L"clip.avi", L"./clip.avi", L"clip.mkv"})
        EXPECT_HR(E_INVALIDARG, ExpectReportedFailure({.source = source, .profile = unnamed, .output = inputs / name}));
    EXPECT_TRUE(FileHolds(source, before));
}
