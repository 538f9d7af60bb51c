/*
 * Checks which events the converter sends to its sink during a run, and what a sink may do from
 * inside them. The tests queue jobs, put a handler into host.sink->onEvent, and start the run; the
 * sink also logs the events, and the log is examined afterwards. An event's numbers and texts are
 * indexed by the position of the argument. Handlers that act only once keep a counter or flag in
 * their own captures.
 */
#include "support/conversion/Conversion.h"

#include <future>

namespace {

struct Events : Conversion {
    /// Takes long enough for several progress reports on any machine, and is stopped by the tests.
    JobPlan SlowJob()
    {
        const std::wstring source = Clip(L"long.avi", "-c:v mpeg4 -c:a pcm_u8", {300, "32x32", "5", 8000, 1});
        return {source, Profile("hdts").FrameRate(60)};
    }

    LONG JobCount()
    {
        // Starts at -1, so that a failed call cannot pass for an empty queue.
        LONG count = -1;
        EXPECT_OK(host.converter->GetJobCount(&count));
        return count;
    }
};

} // namespace

TEST_F(Events, ProgressNamesTheJobAndNeverGoesBack)
{
    Queue({CommonClip()});
    const JobPlan slow = SlowJob();
    const std::wstring output = Queue(slow);
    // Stops the run at the third report of the second job (index 1) that shows some progress. The
    // test for exactly 3 means that Stop is called once, even if more reports follow.
    host.sink->onEvent = [&, reports = 0](const Event& event) mutable {
        if (event.name == L"OnProgress" && event.numbers[3] == 1 && event.numbers[1] > 0 && ++reports == 3) {
            EXPECT_OK(host.converter->Stop());
        }
    };
    const RunLog run = host.Run();
    // A run that was stopped ends with S_FALSE, which still counts as success but differs from the
    // S_OK of a full run.
    EXPECT_HR(S_FALSE, run.Result());
    EXPECT_EQ(1u, run.Named(L"OnStart").size());
    EXPECT_TRUE(run.Errors().empty());

    const std::vector<Event> progress = run.Named(L"OnProgress");
    ASSERT_GE(progress.size(), 3u);
    // Argument 0 is compared over both jobs, so it must not fall back when the second one begins.
    // Equal neighbours are allowed.
    EXPECT_TRUE(std::ranges::is_sorted(progress, {}, [](const Event& event) { return event.numbers[0]; }));
    const Event& last = progress.back();
    EXPECT_EQ((std::vector<VARTYPE>{VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I8, VT_I8, VT_BSTR, VT_BSTR, VT_BOOL, VT_BOOL,
                                    VT_I4, VT_I4}),
              last.types);
    // Job index 1 of 2 jobs.
    EXPECT_EQ(std::tuple(1, 2), std::tuple(last.numbers[3], last.numbers[4]));
    EXPECT_GT(last.numbers[5], 0);
    EXPECT_EQ(std::tuple(output, slow.source), std::tuple(last.texts[7], last.texts[8]));
    // Arguments 9 to 12, that is, the two booleans and the last two integers of the type list
    // above.
    EXPECT_EQ((std::vector<int64_t>{VARIANT_TRUE, VARIANT_FALSE, -1, 1}),
              std::vector(last.numbers.begin() + 9, last.numbers.end()));
    // A stopped job must still leave a file that decodes without errors.
    EXPECT_EQ("", DecodeErrors(output));
}

TEST_F(Events, OneBadJobIsReportedAndTheOthersAreConverted)
{
    const std::wstring good = CommonClip(), vanishing = Clip(L"vanishing.avi", "");
    Queue({good});
    Queue({vanishing});
    Queue({good, "mp3"});
    // The file goes only after its job is queued, so the failure arises during the run and not
    // while adding.
    ASSERT_TRUE(DeleteFileW(vanishing.c_str()));

    const RunLog run = host.Run();
    EXPECT_OK(run.Result());
    ASSERT_EQ(1u, run.Errors().size());
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), run.Errors()[0]);
    // Outputs are numbered by their place in the queue; the gap at 2 shows that the failed job
    // left no file.
    EXPECT_EQ((std::vector<std::wstring>{L"1.avi", L"3.mp3"}), outputs.List());
    // The failed job leaves the queue as well.
    EXPECT_EQ(0, JobCount());
}

TEST_F(Events, ASinkMayCallTheConverterAndStartTheNextRun)
{
    const JobPlan plan{CommonClip()};
    Queue(plan);
    const std::wstring next = Describe(plan);
    // Without the counter each OnStop would start another run, without end.
    host.sink->onEvent = [&, runs = 0](const Event& event) mutable {
        if (event.name == L"OnStart") {
            EXPECT_EQ(1, JobCount());
            // While a run is under way, changes to the queue and a second start are refused;
            // reading the count is not.
            EXPECT_HR(E_ACCESSDENIED, host.converter->AddJobXML(In(next)));
            EXPECT_HR(E_ACCESSDENIED, host.converter->RemoveAllJobs());
            EXPECT_HR(E_ACCESSDENIED, host.converter->Start());
        } else if (event.name == L"OnStop" && ++runs == 1) {
            // By the time of OnStop the converter must already accept jobs and a new start,
            // although the handler has not returned.
            EXPECT_OK(host.converter->AddJobXML(In(next)));
            EXPECT_OK(host.converter->Start());
        }
    };
    EXPECT_TRUE(host.Run().Succeeded());
    EXPECT_TRUE(host.sink->WaitForStop().Succeeded());
    EXPECT_EQ(2u, outputs.List().size());
}

TEST_F(Events, ReleasingTheConverterEndsTheRunWithoutAnEvent)
{
    const std::wstring output = Queue(SlowJob());
    std::promise<void> underWay;
    host.sink->onEvent = [&, told = false](const Event& event) mutable {
        // The exchange lets set_value through only once; a second call on the same promise would
        // throw.
        if (event.name == L"OnProgress" && event.numbers[5] > 0 && !std::exchange(told, true))
            underWay.set_value();
    };
    ASSERT_OK(host.converter->Start());
    ASSERT_EQ(std::future_status::ready, underWay.get_future().wait_for(kLongestRun)) << "No progress";
    host.converter.Reset();

    EXPECT_TRUE(host.sink->Peek().Named(L"OnStop").empty());
    // Asked once, without polling: the release above must not return before the run has ended and
    // let go of its objects.
    EXPECT_OK(ServerCanUnloadNow());
    EXPECT_EQ("", DecodeErrors(output));
}

TEST_F(Events, TheLastReferenceMayGoInsideAnyEvent)
{
    const JobPlan quick{CommonClip()}, slow = SlowJob(), bad{.source = quick.source, .output = outputs / L"no/folder"};
    const std::pair<const wchar_t*, const JobPlan&> cases[] = {
        {L"OnStart", slow}, {L"OnProgress", slow}, {L"OnError", bad}, {L"OnStop", quick}};
    for (const auto& [name, plan] : cases) {
        SCOPED_TRACE(Narrow(name));
        // The previous case gave up its converter, so each case needs a fresh host.
        host = Host();
        Queue(plan);
        std::promise<void> started;
        host.sink->onEvent = [&, last = name](const Event& event) {
            if (event.name == last) {
                // Holds the handler until Start has returned on the test's thread; otherwise the
                // converter could be released in the middle of that call. A future can be fetched
                // only once, so the awaited event must not come again after the release.
                started.get_future().wait();
                host.converter.Reset();
            }
        };
        ASSERT_OK(host.converter->Start());
        started.set_value();
        const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
        // A release from inside an event returns before the run is over, so its end has to be
        // awaited here, up to a deadline.
        while (ServerCanUnloadNow() != S_OK && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_OK(ServerCanUnloadNow()) << "The run did not end";
        // The event in which the reference went must be the last one sent.
        EXPECT_EQ(name, host.sink->Peek().events.back().name);
    }
}
