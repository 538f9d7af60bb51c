#include "support/conversion/Conversion.h"

namespace {

struct SameJobs : Conversion, testing::WithParamInterface<const char*> {};

/// The times, size and checksum of every packet of every stream.
std::string Streams(const std::wstring& path)
{
    return Ffmpeg("-i " + Quoted(path) + " -map 0 -c copy -f framemd5 -");
}

} // namespace

// A job hands its encoders only what its source and profile make: nothing that an earlier job left in the process,
// in memory or in a codec's state, and nothing that depends on how the jobs' threads meet.
TEST_P(SameJobs, GiveTheSameStreams)
{
    const std::wstring source = NoisyClip(3);
    const std::string bytes = ReadWholeFile(source);
    std::vector<std::wstring> results;
    for (const wchar_t* copy : {L"copy1.mkv", L"copy2.mkv"}) {
        WriteWholeFile(inputs / copy, bytes);
        results.push_back(Queue({.source = inputs / copy, .profile = GetParam()}));
    }
    ASSERT_TRUE(host.Run().Succeeded());
    results.push_back(Convert({.source = inputs / L"copy1.mkv", .profile = GetParam()}));

    const std::string first = Streams(results[0]);
    ASSERT_NE(std::string::npos, first.find("#stream#")) << first;
    for (size_t job = 1; job < results.size(); ++job)
        EXPECT_TRUE(SameBytes(Streams(results[job]), first)) << job;
}

// Between them they use every encoder of the example profiles. The clip is 20 macroblocks wide, which is no multiple
// of the eight that vector code may take at a time.
INSTANTIATE_TEST_SUITE_P(, SameJobs,
                         testing::Values("avi", "wmv", "mpeg1", "mpeg2", "mp4", "3gp", "nintendo", "flv", "ogg", "wav",
                                         "flac"),
                         [](const auto& profile) { return std::string(profile.param); });
