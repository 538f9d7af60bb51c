/*
 * Runs the batch engine against fake filters and a fake host and compares the lines that the host
 * and the filters noted. A test first sets hooks such as onSplitter, onConversion or onProgress,
 * then queues jobs and starts the engine. The hooks of a run are called on the engine's worker, so
 * a test waits for a noted line before it looks at what they stored. A run ends with "finish 0"
 * when it went through its queue and with "finish 1" when it was stopped or aborted.
 */
#include "Qelvo2/engine/batch/BatchFixture.h"

#include "Qelvo2/components/ComponentIds.h"
#include "support/TraceRecorder.h"

#include <zar9/filters/Encoders.h>

#include <future>

namespace {

using Batch = BatchFixture;

// As the progress interval this leaves no report due while a test runs, so a prompt end shows that
// Stop itself woke the worker.
constexpr uint32_t kLongerThanAnyTest = 1'000'000;

// The cast is unchecked and holds because the fixture makes both outputs as FakeStreamPin: index 0
// is the video, index 1 the audio.
FakeStreamPin& PinOf(FakeFilter& splitter, size_t index)
{
    return static_cast<FakeStreamPin&>(*splitter.outputs[index]);
}

// Gives write access even through a const job, so a test can edit the segment or read what the
// engine put there. The job needs a source with a segment.
CQelvoBESourceSegment& SegmentOf(const CQelvoBEJobEntry& job)
{
    return *job.GetSource(0)->GetSegment(0);
}

TEST_F(Batch, ARunConvertsItsJobsInOrderAndConsumesThem)
{
    EXPECT_EQ(BatchState::New, engine->GetState());
    // Stopping an idle engine is no error and gives S_FALSE, whereas starting with an empty queue
    // is refused.
    EXPECT_HR(S_FALSE, engine->Stop());
    EXPECT_HR(E_INVALIDARG, engine->Start());

    ASSERT_OK(Queue(MakeJob(L"a.avi")));
    ASSERT_OK(Queue(MakeJob(L"b.mkv")));
    // The job named b.mkv is written as b.avi, because MakeJob chooses the AVI container and the
    // extension follows the container.
    EXPECT_EQ(Lines({"start", "writing a.avi", "writing b.avi", "finish 0"}), RunBatch());
    EXPECT_EQ(BatchState::Stopped, engine->GetState());
    EXPECT_EQ(0u, engine->GetJobCount());
    EXPECT_HR(E_INVALIDARG, engine->Start());
}

TEST_F(Batch, QueuingClampsTheSegmentToTheSource)
{
    // The source lasts 60 seconds. A negative start becomes 0 and a stop that is negative or past
    // the end becomes 60 s. Half a second is too short, so the stop moves to the end, while 9 s to
    // 10 s is just long enough and stays.
    const struct {
        int64_t start, stop, wantedStart, wantedStop;
    } cases[] = {{-5 * kSecond, -1, 0, 60 * kSecond},
                 {0, 90 * kSecond, 0, 60 * kSecond},
                 {0, kSecond / 2, 0, 60 * kSecond},
                 {9 * kSecond, 10 * kSecond, 9 * kSecond, 10 * kSecond}};
    for (const auto& [start, stop, wantedStart, wantedStop] : cases) {
        CQelvoBEJobEntry job = MakeJob();
        SegmentOf(job).rtStart = start;
        SegmentOf(job).rtStop = stop;
        ASSERT_OK(engine->AddJob(&job));
        // AddJob corrects the entry it is given, so the results are read from the caller's own
        // job.
        EXPECT_EQ(std::pair(wantedStart, wantedStop), std::pair(SegmentOf(job).rtStart, SegmentOf(job).rtStop));
        EXPECT_EQ(CLSID_AviSplitter, job.GetSource(0)->m_guidSourceSplitter);
    }
}

TEST_F(Batch, TheLengthIsTheVideosElseTheAudiosAndAtLeastASecond)
{
    const TraceRecorder trace;
    // The audio still lasts 60 seconds, so the refusal shows that the length of the video decides.
    onSplitter = [](FakeFilter& splitter) { PinOf(splitter, 0).duration = kSecond / 2; };
    EXPECT_HR(E_INVALIDARG, Queue(MakeJob()));
    EXPECT_THAT(trace.Text(), testing::HasSubstr("Unsupported file length [ 0.50000] sec."));

    // With the video pin removed the audio counts, and exactly one second is accepted. The audio
    // is still addressed as index 1 after the removal.
    onSplitter = [](FakeFilter& splitter) {
        splitter.RemovePin(PinOf(splitter, 0));
        PinOf(splitter, 1).duration = kSecond;
    };
    // Queue would pass a copy of the job, and the corrected stop could not be read here.
    CQelvoBEJobEntry job = MakeJob();
    EXPECT_OK(engine->AddJob(&job));
    EXPECT_EQ(kSecond, SegmentOf(job).rtStop);
}

TEST_F(Batch, TheLengthOfADiscIsThatOfTheTitleOrChapter)
{
    Provide(component::kDvdSource, [] {
        auto* disc = new FakeDisc;
        disc->AddOutput({FakeVideoType(MEDIASUBTYPE_MPEG2_VIDEO)});
        return disc;
    });
    WriteWholeFile(folder / L"VIDEO_TS.IFO", "disc");

    // A value of -1 means that none is chosen. A chapter without a title gives no length, so the
    // last job is refused and its duration stays 0.
    for (const auto& [title, chapter, seconds] : {std::tuple(2, -1, 120), {2, 3, 123}, {-1, 3, 0}}) {
        CQelvoBEJobEntry job = MakeJob();
        job.GetSource(0)->SetFileName((folder / L"VIDEO_TS.IFO").c_str());
        job.GetSource(0)->lTitle = title;
        job.GetSource(0)->lChapter = chapter;
        EXPECT_HR(seconds > 0 ? S_OK : E_INVALIDARG, engine->AddJob(&job));
        EXPECT_EQ(seconds, job.GetDuration() / kSecond);
        EXPECT_TRUE(job.GetSource(0)->IsDVDSource());
    }
}

TEST_F(Batch, JobsOfAnotherShapeAreNotQueued)
{
    using Job = CQelvoBEJobEntry;
    // Among the cases are a second source, a second segment, a start that leaves a single time
    // unit of the source, a start beyond its end, and settings of a class that does not belong
    // there. Missing format settings differ from the rest by giving E_FAIL.
    const std::pair<HRESULT, std::function<void(Job&)>> cases[] = {
        {E_INVALIDARG, [](Job& job) { job.Clear(); }},
        {E_INVALIDARG, [](Job& job) { job.SetFileName(L""); }},
        {E_INVALIDARG, [](Job& job) { job.AddSource(CQelvoBEOneFileSource(*job.GetSource(0))); }},
        {E_INVALIDARG, [](Job& job) { job.GetSource(0)->AddSegment({}); }},
        {E_INVALIDARG, [](Job& job) { SegmentOf(job).rtStart = 60 * kSecond - 1; }},
        {E_INVALIDARG, [](Job& job) { SegmentOf(job).rtStart = 70 * kSecond; }},
        {E_INVALIDARG, [](Job& job) { job.SetFormatSettings(&SegmentOf(job)); }},
        {E_INVALIDARG, [](Job& job) { job.GetVideoStream(0)->SetStreamSettings(&SegmentOf(job)); }},
        {E_FAIL, [](Job& job) { job.SetFormatSettings(nullptr); }},
    };
    for (const auto& row : cases) {
        Job job = MakeJob();
        row.second(job);
        // The pointer difference is the index of the row, which names the failing case.
        EXPECT_HR(row.first, engine->AddJob(&job)) << "case " << &row - cases;
    }
    EXPECT_EQ(0u, engine->GetJobCount());
}

TEST_F(Batch, AFailedStepIsReportedOnceAndTheNextJobFollows)
{
    // Runs a job that must fail and then a sound one. The hook is taken by reference so that the
    // fault can be put in place after both jobs are queued, since queuing opens the source through
    // the same filters. Where the fault lies in the job's settings, callers pass onMuxer as its
    // own replacement, which changes nothing.
    const auto expectFirstJobToFail = [&](Lines lines, CQelvoBEJobEntry job, auto& hook, auto fault) {
        ASSERT_OK(Queue(job));
        ASSERT_OK(Queue(MakeJob(L"next.avi")));
        const auto sound = std::exchange(hook, fault);
        // Called after the first job has failed and before the next is built, so the second job
        // meets the sound hook again. It refers to locals of this lambda, which is good because
        // RunBatch returns only once the finish is noted.
        onError = [&](auto&) {
            hook = sound;
            return S_OK;
        };
        lines.insert(lines.begin(), "start");
        lines.insert(lines.end(), {"writing next.avi", "finish 0"});
        // Comparing all the lines also proves that the error came once, as a second report would
        // add a line.
        EXPECT_EQ(lines, RunBatch());
    };

    CQelvoBEJobEntry noWriter = MakeJob();
    // This container has no writer, which gives E_NOTIMPL, 0x80004001.
    FormatOf(noWriter).eContainerFormat.Choose(Container::Mp4Audio);
    expectFirstJobToFail({"0x80004001 Can't create writer"}, noWriter, onMuxer, onMuxer);

    CQelvoBEJobEntry twoPassCopy = MakeJob();
    // MakeJob copies its streams, and a copied stream cannot be encoded in two passes.
    FormatOf(twoPassCopy).bTwoPassEncoding.value = true;
    expectFirstJobToFail({"0x80070057 Can't connect segment..."}, twoPassCopy, onMuxer, onMuxer);

    // Both pins must refuse to seek. Their E_UNEXPECTED is not passed on: the host hears E_FAIL,
    // 0x80004005.
    expectFirstJobToFail({"0x80004005 Can't set start/stop position..."}, MakeJob(), onSplitter, [](auto& splitter) {
        PinOf(splitter, 0).seekResult = PinOf(splitter, 1).seekResult = E_UNEXPECTED;
    });
    expectFirstJobToFail({"writing out.avi", "0x80070005 Can't start conversion..."}, MakeJob(), onConversion,
                         [](auto&) { return E_ACCESSDENIED; });
    // The first abort decides the result: disk full, 0x80070070. The later E_FAIL and the failing
    // stop are not reported.
    expectFirstJobToFail({"writing out.avi", "0x80070070 Conversion failed..."}, MakeJob(), onConversion,
                         [](FakeFilter& muxer) {
                             muxer.NotifyAbort(HRESULT_FROM_WIN32(ERROR_DISK_FULL));
                             muxer.NotifyAbort(E_FAIL);
                             muxer.onStop = [] { return E_FAIL; };
                             return S_OK;
                         });
}

TEST_F(Batch, TheHostMayAnswerAnErrorByAborting)
{
    ASSERT_OK(Queue(MakeJob()));
    ASSERT_OK(Queue(MakeJob()));
    // Deleted after queuing, because AddJob already has to load the file. The run then fails with
    // 0x80070002, file not found.
    DeleteFileW(sourcePath.c_str());
    BatchErrorInfoW error{};
    onError = [&](const BatchErrorInfoW& info) {
        error = info;
        return E_ABORT;
    };

    // Only one error appears although both jobs lack their source, so the abort kept the second
    // from being tried.
    EXPECT_THAT(RunBatch(), testing::ElementsAre("start", testing::StartsWith("0x80070002"), "finish 1"));
    EXPECT_EQ(ErrorTextOf(error.result), FromUtf16(FieldText(error.errorText)));
    EXPECT_EQ(ErrorTextOf(error.result), FromUtf16(FieldText(error.message)));
    EXPECT_EQ(folder / L"out.avi", FromUtf16(FieldText(error.outputFile)));
}

TEST_F(Batch, AnOutputThatWouldReplaceTheSourceIsRefused)
{
    // The second name becomes source.avi through its container and the third is the same path
    // spelled otherwise, so the final paths must be compared and not the given texts. The run
    // still finishes with 0, as a failed job does not fail the batch.
    for (const wchar_t* output : {L"source.avi", L"source.mkv", L"./source.avi"}) {
        ASSERT_OK(Queue(MakeJob(output)));
        EXPECT_EQ(Lines({"start", "0x80070057 Can't create writer", "finish 0"}), RunBatch());
    }
}

class FakeEncoder : public Implements<FakeFilter, IZAR9FLVEncoderConfig> {
public:
    FakeEncoder() { AddPassThrough(); }
    STDMETHODIMP SetSettings(const WCHAR*) override { return S_OK; }
};

TEST_F(Batch, TwoPassesShareTheirFiltersAndTheSecondAddsTheAudio)
{
    // Notes the moment of creation, so a filter that was made twice would show up twice in the
    // lines.
    const auto noted = [this](const char* name, FakeFilter* filter) {
        Note(name);
        return filter;
    };
    // The splitter delivers MJPEG, which has to be decoded before it can be rotated and encoded.
    Provide("{301056D0-6DFF-11D2-9EEB-006008039E37}"_guid, [] {
        auto* decoder = new FakeFilter;
        decoder->AddInput();
        decoder->AddOutput({FakeVideoType(MEDIASUBTYPE_YV12)});
        return decoder;
    });
    Provide(component::kVideoRotator, [&] { return noted("rotator", new FakeEncoder); });
    Provide(component::kFlvEncoder, [&] { return noted("encoder", new FakeEncoder); });
    Provide(component::kTestRenderer, [&] {
        auto* renderer = new FakeRenderer;
        renderer->AddInput();
        // Ends the first pass as soon as it starts; without this the run would wait for a
        // completion that never comes.
        renderer->onStart = [renderer] { return Complete(*renderer); };
        return noted("first pass", renderer);
    });
    onConversion = [](FakeFilter& muxer) {
        // Reached in the second pass alone, since the first ends in the test renderer. The second
        // input of the muxer must then carry the audio.
        EXPECT_EQ(FakeAudioType(), muxer.inputs[1]->Type());
        return Complete(muxer);
    };

    CQelvoBEJobEntry job = MakeJob();
    FormatOf(job).bTwoPassEncoding.value = true;
    // Turns the video from copying to encoding, which two passes require. The audio stays copied.
    DomCast<CQelvoBECmVideoSettings>(job.GetVideoStream(0)->GetStreamSettings())->bDirectStream.value = false;
    CZAR9StreamProcessorFilter rotator;
    rotator.m_eFilterType = kFilterTypeRotator;
    job.GetVideoStream(0)->oStreamProcessor.AddFilter(rotator);
    ASSERT_OK(Queue(job));
    // Rotator and encoder are noted once each although two passes run, and the writer starts once,
    // in the second.
    EXPECT_EQ(Lines({"start", "rotator", "first pass", "encoder", "writing out.avi", "finish 0"}), RunBatch());
}

TEST_F(Batch, ProgressTellsOfTheWriterAndItsAnswerCanAbort)
{
    int conversions = 0;
    // The first job completes at once. The second never does, so it lasts until a progress report
    // for it has been answered.
    onConversion = [&](FakeFilter& muxer) { return ++conversions == 1 ? Complete(muxer) : NeverEnd(muxer); };
    BatchProgressInfoW progress{};
    onProgress = [&](const BatchProgressInfoW& info) {
        progress = info;
        return info.jobIndex == 1 ? E_ABORT : S_OK;
    };
    engine->SetProgressInterval(0);
    for (const wchar_t* output : {L"a.avi", L"b.mkv", L"c.avi", L"d.avi"})
        ASSERT_OK(Queue(MakeJob(output)));

    EXPECT_EQ(Lines({"start", "writing a.avi", "writing b.avi", "finish 1"}), RunBatch());
    // The fake muxer stands at 15 of 60 seconds, which is 250 permille of the job. With one of
    // four jobs done the batch is at (1000 + 250) / 4 = 312, rounded down.
    EXPECT_EQ(std::tuple(312, 250, 4), std::tuple(progress.batchPermille, progress.jobPermille, progress.jobCount));
    EXPECT_EQ(folder / L"b.avi", FromUtf16(FieldText(progress.outputFile)));
    EXPECT_EQ(sourcePath, FromUtf16(FieldText(progress.sourceFile)));
}

TEST_F(Batch, StopEndsTheWaitAndUntilThenTheQueueIsClosed)
{
    onConversion = NeverEnd;
    engine->SetProgressInterval(kLongerThanAnyTest);
    ASSERT_OK(Queue(MakeJob()));
    ASSERT_OK(Queue(MakeJob()));
    ASSERT_OK(engine->Start());
    EXPECT_EQ(BatchState::Running, engine->GetState());
    // Waits until the worker is inside the conversion and takes the lines so far, which is why
    // "finish 1" is all that is left at the end.
    Await("writing");

    EXPECT_HR(E_ACCESSDENIED, Queue(MakeJob()));
    EXPECT_HR(E_ACCESSDENIED, engine->ClearJobs());
    EXPECT_HR(E_ACCESSDENIED, engine->Start());
    EXPECT_OK(engine->Stop());
    EXPECT_EQ(BatchState::Stopped, engine->GetState());
    EXPECT_HR(S_FALSE, engine->Stop());
    EXPECT_EQ(Lines({"finish 1"}), Await("finish"));
}

TEST_F(Batch, AStopIsNeverLostHoweverSoonItFollowsStart)
{
    onConversion = NeverEnd;
    engine->SetProgressInterval(kLongerThanAnyTest);
    const CQelvoBEJobEntry job = MakeJob();
    for (int round = 0; round < 40; ++round) {
        ASSERT_OK(Queue(job));
        ASSERT_OK(engine->Start());
        // The pause grows from 0 to about 15 milliseconds, so that the stop falls into different
        // stages of starting up.
        std::this_thread::sleep_for(std::chrono::microseconds(round * round * 10));
        ASSERT_OK(engine->Stop());
        // How far the run got differs from round to round, so only its last line is certain.
        ASSERT_EQ("finish 1", Await("finish").back());
    }
}

TEST_F(Batch, CallbacksMayStopTheRunAndStartTheNext)
{
    onConversion = NeverEnd;
    engine->SetProgressInterval(0);
    onProgress = [&](auto&) {
        EXPECT_EQ(1u, engine->GetJobCount());
        EXPECT_OK(engine->Stop());
        // A stop from within a callback is merely a request: the run goes on until the callback
        // returns, and the queue stays closed until then.
        EXPECT_HR(E_ACCESSDENIED, engine->ClearJobs());
        return S_OK;
    };
    // The flag lives in the callback and lets it restart once; otherwise each finish would start
    // another run.
    onFinish = [&, again = true]() mutable {
        if (std::exchange(again, false)) {
            EXPECT_OK(Queue(MakeJob(L"again.avi")));
            EXPECT_OK(engine->Start());
        }
    };
    ASSERT_OK(Queue(MakeJob()));

    EXPECT_EQ(Lines({"start", "writing out.avi", "finish 1"}), RunBatch());
    EXPECT_EQ(Lines({"start", "writing again.avi", "finish 1"}), Await("finish"));
    engine->Close();
}

TEST_F(Batch, AClientMayStartAgainWhileTheFinishCallbackWaitsForIt)
{
    std::promise<void> restarted;
    // The future is shared because std::function needs a callable that can be copied. Once the
    // promise is set, the finish of the second run passes without waiting.
    onFinish = [signal = restarted.get_future().share()] { signal.wait(); };
    ASSERT_OK(Queue(MakeJob()));
    // Returns when the finish is noted, which happens before the callback begins to wait, so the
    // worker is still held there during the next start.
    RunBatch();

    EXPECT_OK(Queue(MakeJob(L"again.avi")));
    EXPECT_OK(engine->Start());
    restarted.set_value();
    EXPECT_EQ(Lines({"start", "writing again.avi", "finish 0"}), Await("finish"));
}

TEST_F(Batch, ARefusedStartKeepsTheJobs)
{
    onStart = [] { return E_FAIL; };
    onFinish = [] { ADD_FAILURE(); };
    ASSERT_OK(Queue(MakeJob()));
    ASSERT_OK(engine->Start());
    // A refused start brings no finish callback, so there is no line to wait for and the state is
    // polled.
    while (engine->GetState() != BatchState::Stopped)
        std::this_thread::yield();
    EXPECT_EQ(1u, engine->GetJobCount());
}

TEST_F(Batch, ClosingWaitsForTheWorkerAndAllowsNoFurtherRun)
{
    onConversion = NeverEnd;
    HRESULT restart = S_OK;
    // Called while Close is ending the run; the start it tries must be refused.
    onFinish = [&] {
        Queue(MakeJob());
        restart = engine->Start();
    };
    ASSERT_OK(Queue(MakeJob()));
    ASSERT_OK(engine->Start());

    // The action has run by the time Close returns, which makes it a place to destroy the engine.
    engine->Close([&] { engine.reset(); });
    EXPECT_FALSE(engine);
    EXPECT_HR(E_ACCESSDENIED, restart);
}

TEST_F(Batch, ACallbackMayHaveTheEngineDestroyed)
{
    onConversion = NeverEnd;
    engine->SetProgressInterval(0);
    onProgress = [&](auto&) {
        engine->Close([this] {
            engine.reset();
            Note("destroyed");
        });
        return S_OK;
    };
    ASSERT_OK(Queue(MakeJob()));
    ASSERT_OK(engine->Start());
    // No finish line comes before the destruction. The engine is gone by the time of the fixture's
    // destructor, which checks for that.
    EXPECT_EQ(Lines({"start", "writing out.avi", "destroyed"}), Await("destroyed"));
}

TEST_F(Batch, TheWorkerTakesTheKindOfApartmentOfItsFirstStarter)
{
    std::optional<DWORD> apartment;
    onStart = [&] {
        apartment = ProbeComApartment();
        return S_OK;
    };
    for (int run = 0; run < 2; ++run) {
        ASSERT_OK(Queue(MakeJob()));
        // Each run gets a thread of its own, because a thread cannot change its kind of apartment
        // while COM is initialised on it.
        std::thread([&] {
            CoInitializeEx(nullptr, run == 0 ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
            RunBatch();
            CoUninitialize();
        }).join();
        // The second starter is single-threaded, yet the worker keeps the apartment it took from
        // the first.
        EXPECT_EQ(DWORD(COINIT_MULTITHREADED), apartment);
    }
}

} // namespace
