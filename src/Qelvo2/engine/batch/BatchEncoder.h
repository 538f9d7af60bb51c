#pragma once

#include "Qelvo2/engine/batch/Callbacks.h"
#include "Qelvo2/engine/batch/Progress.h"
#include "Qelvo2/engine/batch/WorkerThread.h"
#include "Qelvo2/engine/graph/BaseObject.h"
#include "Qelvo2/engine/graph/OpeningGroup.h"
#include "Qelvo2/engine/graph/StreamRequest.h"

#include <atomic>
#include <chrono>

class CQelvoBEBaseSource;
class CQelvoBEBaseWriter;
class CQelvoBEProcessor;
class CZAR9DSBCDecodersManager;

enum class BatchState : int32_t { New = -1, Stopped = 11, Running = 13 };

/// The conversion engine: a queue of jobs and the worker that converts them, one filter graph for each.
///
/// Any thread may call the public operations, also from inside a callback. A run lasts from Start until just before
/// the finish callback, and it consumes the queue. Meanwhile AddJob, ClearJobs and Start give E_ACCESSDENIED.
class CQelvoBatchEncoder final : public CZAR9DSBaseObject, public CBatchCallbacks, private CZAR9DSBCWorkerThread {
public:
    /// With `preview` the streams are shown instead of written.
    explicit CQelvoBatchEncoder(HRESULT* result = nullptr, bool preview = false);
    /// Stops and joins, so the worker must not be the one to call it: see Close.
    ~CQelvoBatchEncoder() override;

    /// Analyses the source, enters what it finds in the entry, and queues a copy of that. E_ABORT where Stop came
    /// meanwhile.
    HRESULT AddJob(CQelvoBEJobEntry* entry);
    HRESULT ClearJobs();
    uint32_t GetJobCount() const;

    HRESULT Start();
    /// Does not wait for the worker. Also gives up a job that is being queued. S_FALSE when there is nothing to stop.
    HRESULT Stop();
    /// Stopped from the moment of Stop, although the run may still be winding up.
    BatchState GetState() const;
    HRESULT SetProgressInterval(uint32_t tenthsOfSecond);
    HRESULT Reserved() { return E_NOTIMPL; }

    /// Stops for good and calls `then`, which may destroy the engine, once the worker has ended. From inside a
    /// callback it returns at once: no further callback is made, and the worker calls `then` as its last act.
    void Close(std::function<void()> then = [] {});

private:
    HRESULT OnThreadStart() override;
    HRESULT OnThreadExit(HRESULT runResult) override;
    void InterruptGraph();

    // The run loop. S_FALSE gives up the job, and a failure ends the run.
    HRESULT Run() override;
    HRESULT RunJob();
    HRESULT RunPasses();
    HRESULT RunPass();
    HRESULT RunSource(const CQelvoBEOneFileSource& source);
    HRESULT RunSegment(const CQelvoBESourceSegment& segment);
    HRESULT WaitForSegment();
    HRESULT ReportProgress();
    HRESULT ReportError(HRESULT result, const wchar_t* message);
    int64_t PositionInSegment() const;
    BatchJobRecord& CurrentRecord() { return m_jobs[m_place.job]; }

    // The stages of the current job.
    HRESULT CreateWriter(const CQelvoBEJobEntry& job);
    HRESULT OpenSource(const CQelvoBEOneFileSource& source, Pass pass);
    HRESULT ConnectSegment(const CQelvoBEJobEntry& job, Pass pass);
    HRESULT BuildProcessor(const CQelvoBEJobEntry& job, Pass pass);
    HRESULT ReleaseGraphObjects();
    HRESULT StopGraph();
    void SetWriter(std::unique_ptr<CQelvoBEBaseWriter> writer);

    const bool m_preview;

    mutable CriticalSection m_lock;     ///< Serialises the public operations, and the end of a run with them.
    std::vector<BatchJobRecord> m_jobs; ///< Does not change during a run, so the worker reads it without the lock.
    bool m_closed = false;

    std::atomic<BatchState> m_idleState = BatchState::New;
    std::atomic<bool> m_stopped = false; ///< By Stop.
    std::atomic<bool> m_aborted = false; ///< By Stop or by a callback's answer.
    std::atomic<std::chrono::milliseconds> m_progressInterval{std::chrono::milliseconds(500)};
    OpeningGroup m_admission; ///< The graphs of AddJob.

    // The rest is the worker's, except that Stop reaches the writer under its mutex.
    BatchPlace m_place;
    StreamRequestList m_requests;
    std::unique_ptr<CZAR9DSBCDecodersManager> m_decoders;
    std::unique_ptr<CQelvoBEBaseSource> m_source;
    std::unique_ptr<CQelvoBEProcessor> m_processor;
    std::mutex m_writerMutex;
    std::unique_ptr<CQelvoBEBaseWriter> m_writer;
};
