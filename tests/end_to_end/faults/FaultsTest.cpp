#include "end_to_end/faults/FailingDisk.h"
#include "platform/support/Text.h"
#include "support/conversion/Conversion.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <thread>
#include <tuple>

namespace {

constexpr HRESULT kDiskFull = HRESULT_FROM_WIN32(ERROR_DISK_FULL);

struct Faults : Conversion {
    Faults() { setenv("XDG_CACHE_HOME", Narrow(work.Path()).c_str(), true); }
    ~Faults() override
    {
        g_disk.Repair();
        EXPECT_EQ(std::vector<std::wstring>(), work.List());
    }

    TempFolder work;
};

struct FullDisk : Faults, testing::WithParamInterface<const char*> {};

struct SourceCase {
    const char* name;
    const char* encoding;
    const char* profile = "avi";
};

const SourceCase kSources[] = {
    {"avi", "-c:v mpeg4 -c:a libmp3lame"},
    {"mp4", "-c:v libx264 -c:a aac -movflags faststart"},
    {"mkv", "-c:v libx264 -c:a libvorbis"},
    {"mpg", "-c:v mpeg2video -bf 2"},
    {"ts", "-c:v libx264 -c:a ac3"},
    {"flv", "-c:a libmp3lame"},
    {"wmv", ""},
    {"rm", ""},
    // Silence takes Vorbis less than its setup header, which would leave no damage that spares the headers.
    {"ogg", "-vn -b:a 192k -minrate 192k -maxrate 192k", "wav"},
    {"mp3", "-vn", "wav"},
    {"flac", "-vn", "wav"},
    {"wav", "", "mp3"},
};

struct BadSources : Faults, testing::WithParamInterface<SourceCase> {
    std::wstring source = Clip(L"in." + Widen(GetParam().name), GetParam().encoding, {.seconds = 4});
};

size_t CountEntries(const char* folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

/// Copies of the source damaged by zzuf: bytes flipped all over at several ratios, or in the headers only.
std::vector<std::string> FuzzedCopies(const std::wstring& source, const TempFolder& folder)
{
    const std::wstring copy = folder / L"fuzzed";
    std::vector<std::string> copies;
    const auto fuzz = [&](const std::string& options) {
        const CommandResult fuzzed = RunCommand("zzuf " + options + " <" + Quoted(source) + " >" + Quoted(copy));
        EXPECT_EQ(0, fuzzed.exitCode) << fuzzed.errors;
        copies.push_back(ReadWholeFile(copy));
    };
    for (const char* ratio : {"0.001", "0.004", "0.01"}) {
        for (const int seed : {1, 2})
            fuzz(FormatText("-s %d -r %s", seed, ratio));
    }
    fuzz("-s 1 -r 0.01 -b 0-2047");
    return copies;
}

/// How long FFmpeg makes a source, whatever becomes of the damage.
double DecodedSeconds(const std::wstring& path)
{
    constexpr std::string_view kLabel = "out_time_us=";
    const std::string report =
        RunCommand("ffmpeg -nostdin -v quiet -i " + Quoted(path) + " -f null - -progress -").output;
    const size_t at = report.rfind(kLabel);
    return at == report.npos ? 0 : std::strtod(report.c_str() + at + kLabel.size(), nullptr) / 1e6;
}

/// No longer than the clip before the damage and a second, unless damage to a header or an index spreads the
/// pictures over more time, as FFmpeg then finds too; and never longer than three clips, however long FFmpeg makes
/// it. Of the damaged AVI copies here, which alone spread, ours last up to 9.6 s of the 4 s clip and FFmpeg's 11.1 s.
void ExpectNoLongerThan(double seconds, const std::wstring& source, const std::wstring& output)
{
    // An encoder fills its last frame.
    constexpr double kSlack = 1.1;
    constexpr double kMostClips = 3;
    const ProbeReport report = Probe(output);
    double longest = report.format.Number("duration");
    for (const auto* streams : {&report.video, &report.audio}) {
        for (const ProbeSection& stream : *streams)
            longest = std::max(longest, stream.Number("duration"));
    }
    if (longest > seconds + kSlack) {
        EXPECT_LE(longest, std::min(std::max(seconds, DecodedSeconds(source)), kMostClips * seconds) + kSlack);
    }
}

} // namespace

// The same job writes the same bytes each time, as SameJobs checks, so that the room for all but the last byte of the
// first conversion leaves the last write of each later one short.
TEST_P(FullDisk, IsReportedAndSparesTheOlderFile)
{
    const JobPlan plan{.source = NoisyClip(3), .profile = GetParam(), .output = outputs / L"out"};
    // The count starts with the job: a test before it in this process may have written through the disk too.
    g_disk.writing.Reset();
    const std::wstring output = Convert(plan);
    const int64_t total = g_disk.writing.Used();
    WriteWholeFile(output, "older");

    for (const int64_t room : {int64_t(0), total / 2, total - 1}) {
        g_disk.writing.Reset(room);
        EXPECT_HR(kDiskFull, ExpectReportedFailure(plan)) << room;
        EXPECT_GT(g_disk.writing.Used(), room) << "of " << total;
    }
    g_disk.Repair();
    g_disk.failsToClose = true;
    EXPECT_HR(kDiskFull, ExpectReportedFailure(plan));
    EXPECT_TRUE(FileHolds(output, "older"));

    g_disk.Repair();
    Convert(plan);
}

INSTANTIATE_TEST_SUITE_P(, FullDisk, testing::Values("avi", "mp4", "wmv", "mpeg2", "flv", "mp3", "wav", "flac"));

TEST_F(Faults, AFailureInALaterPartOrPassLeavesNothing)
{
    Profile split = Profile("mp4").TwoPasses();
    split.Format().llSplittingSize.value = 1;
    const std::wstring source = NoisyClip(8);
    g_disk.writing.Reset(1'800'000);
    EXPECT_HR(kDiskFull, ExpectReportedFailure({source, split}));
}

TEST_F(Faults, AnOutputFolderThatIsMissingOrReadOnlyIsReported)
{
    const std::wstring source = CommonClip();
    ExpectReportedFailure({.source = source, .output = outputs / L"missing/out"});
    ExpectReportedFailure({.source = source, .output = L"/sys/out"});
    Convert({source});
}

TEST_F(Faults, AShortStretchOfALargeFileReadsLittleOfIt)
{
    // What a job reads: the look at the file when it is queued, the graph's own, and two seconds of packets. Each file
    // is several times larger, and its last seconds hold more than the part of the end that is looked at first.
    constexpr int64_t kMostBytes = 8 << 20;
    const std::tuple<const wchar_t*, const char*, double> files[] = {
        {L"large.mkv", "-c:v mpeg4 -q:v 2 -g 25 -c:a libmp3lame", 150},
        {L"large.flv", "-c:v flv -q:v 2 -c:a libmp3lame", 150},
        {L"large.ogg", "-c:v libtheora -b:v 3M -c:a libvorbis", 300},
    };
    for (const auto& [name, encoding, seconds] : files) {
        SCOPED_TRACE(Narrow(name));
        const std::wstring source = Clip(name, encoding, {.seconds = seconds, .markerAt = 1});
        ASSERT_GT(int64_t(std::filesystem::file_size(Narrow(source))), 4 * kMostBytes);
        g_disk.Repair();
        Queue({.source = source, .to = 2});
        ASSERT_TRUE(host.Run().Succeeded());
        EXPECT_LE(g_disk.reading.Used(), kMostBytes);
    }
}

TEST_P(BadSources, AReadErrorIsNotTheEnd)
{
    const JobPlan plan{.source = source, .profile = GetParam().profile, .output = outputs / L"out"};
    const std::wstring output = Queue(plan);
    g_disk.Repair();
    ASSERT_TRUE(host.Run().Succeeded());
    const int64_t total = g_disk.reading.Used();
    WriteWholeFile(output, "older");

    for (const int64_t readable : {total / 2, total - 1}) {
        g_disk.Repair();
        Queue(plan);
        g_disk.reading.Reset(readable);
        EXPECT_EQ(1u, host.Run().Errors().size()) << readable;
        EXPECT_TRUE(FileHolds(output, "older"));
        EXPECT_EQ(1u, outputs.List().size());
    }
}

TEST_P(BadSources, DamageEndsInAnErrorOrAFileThatPlays)
{
    const std::string sound = ReadWholeFile(source);
    const double seconds = Probe(source).format.Number("duration");
    std::mt19937 random(7);
    std::string noise = sound;
    std::ranges::generate(noise, random);
    std::vector<std::string> damaged = {"", noise, sound.substr(0, 40), sound.substr(0, sound.size() * 3 / 4)};
    for (const int flips : {3, 30, 300, 3000}) {
        std::string& flipped = damaged.emplace_back(sound);
        for (int flip = 0; flip < flips; ++flip)
            flipped[random() % flipped.size()] ^= char(1 << random() % 8);
    }
    std::ranges::move(FuzzedCopies(source, inputs), std::back_inserter(damaged));

    size_t converted = 0;
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(&bytes - damaged.data());
        WriteWholeFile(source, bytes);
        std::wstring output;
        if (FAILED(host.converter->AddJobXML(In(Describe({source, GetParam().profile}, &output)))))
            continue;
        const RunLog run = host.Run();
        EXPECT_OK(run.Result());
        // Damage asks for sizes that cannot be had, which is no shortage of memory.
        EXPECT_THAT(run.Errors(), testing::Not(testing::Contains(E_OUTOFMEMORY)));
        if (run.Errors().empty()) {
            EXPECT_EQ("", DecodeErrors(output));
            ExpectNoLongerThan(seconds, source, output);
            ++converted;
        }
        EXPECT_EQ(converted, outputs.List().size());
    }
    EXPECT_GT(converted, 0u);
}

INSTANTIATE_TEST_SUITE_P(, BadSources, testing::ValuesIn(kSources), kByName);

TEST_F(Faults, AStopAtAnyMomentLeavesAFileThatPlaysOrNone)
{
    const std::wstring source = NoisyClip(3);
    std::mt19937 random(11);
    for (const Profile& profile :
         {Profile("avi").TwoPasses(), Profile("mp4").TwoPasses(), Profile("wmv"), Profile("ts"), Profile("flac")}) {
        Queue({source, profile});
        const auto begin = std::chrono::steady_clock::now();
        ASSERT_TRUE(host.Run().Succeeded());
        const auto whole = std::chrono::steady_clock::now() - begin;

        for (int tenth = 0; tenth < 10; tenth += 2) {
            Queue({source, profile});
            ASSERT_OK(host.converter->Start());
            std::this_thread::sleep_for(whole * tenth * (80 + random() % 40) / 1000);
            host.converter->Stop();
            const RunLog run = host.sink->WaitForStop();
            EXPECT_TRUE(SUCCEEDED(run.Result()) && run.Errors().empty());
        }
    }
    for (const std::wstring& name : outputs.List()) {
        EXPECT_EQ(1, std::ranges::count(name, '.')) << Narrow(name);
        EXPECT_EQ("", DecodeErrors(outputs / name)) << Narrow(name);
    }
}

TEST_F(Faults, ConvertersRunSideBySideAndLeaveNothingBehind)
{
    const std::wstring source = CommonClip();
    Convert({source}); // Loads the libraries, which keep some things for good.
    host.converter.Reset();
    const std::pair before(CountEntries("/proc/self/task"), CountEntries("/proc/self/fd"));
    {
        Host hosts[4];
        const Profile profiles[] = {Profile("avi").TwoPasses(), "mp4", "wmv", "dvd"};
        std::vector<std::wstring> documents;
        for (const Profile& profile : profiles)
            documents.push_back(Describe({source, profile}));

        const std::jthread meddler([&](const std::stop_token& done) {
            for (int round = 0; !done.stop_requested(); ++round) {
                LONG number = 0;
                const ComPtr<IZAR9MediaConverter> converter = hosts[round % 4].converter;
                converter->GetJobCount(&number);
                converter.TryAs<IZAR9MediaConverterState>()->GetState(&number);
                Host().converter.TryAs<IZAR9ManagerComponentsLoader>()->ResetSearchFolders();
                Profile::OfDevice(5);
                ProcessorOf(ZAR9_FILTER_3D);
            }
        });
        std::vector<std::jthread> runners;
        for (size_t index = 0; index < documents.size(); ++index) {
            runners.emplace_back([&, index] {
                EXPECT_OK(hosts[index].converter->AddJobXML(In(documents[index])));
                EXPECT_TRUE(hosts[index].Run().Succeeded());
            });
        }
    }
    EXPECT_OK(ServerCanUnloadNow());
    EXPECT_EQ(before, std::pair(CountEntries("/proc/self/task"), CountEntries("/proc/self/fd")));
    ASSERT_EQ(5u, outputs.List().size());
    for (const std::wstring& name : outputs.List())
        ExpectMarkerAt(1, outputs / name);
}

TEST_F(Faults, ACopyOfTheFolderWorksAndSaysSoWhenItsFiltersAreGone)
{
    const std::string copy = Quoted(inputs / L"copy");
    const std::string convert =
        "env -u ZAR9_REGISTRY " + copy + "/zar9conv " + Quoted(CommonClip()) + " -o " + Quoted(outputs.Path());
    EXPECT_EQ(0, RunCommand("cp -r " + Quoted(BinFolder()) + " " + copy + " && " + convert).exitCode);
    EXPECT_EQ(1, RunCommand("rm " + copy + "/ZAR9Filters.so && " + convert).exitCode);
    EXPECT_EQ("", DecodeErrors(outputs / L"common.mp4"));
}

TEST_F(Faults, ASourceThatVanishesAfterQueuingIsReportedAndTheNextJobConverts)
{
    const std::wstring vanishing = Clip(L"vanishing.avi", "-c:v mpeg4 -c:a libmp3lame");
    Queue({.source = vanishing, .output = outputs / L"vanished"});
    const std::wstring next = Queue({.source = CommonClip(), .output = outputs / L"next"});
    std::filesystem::remove(Narrow(vanishing));

    const RunLog run = host.Run();
    EXPECT_EQ(1u, run.Named(L"OnError").size());
    EXPECT_EQ(1u, run.Named(L"OnStop").size());
    ASSERT_EQ(1u, outputs.List().size());
    EXPECT_EQ(next, outputs / outputs.List()[0]);
    ExpectMarkerAt(1, next);
}
