// The engine as its clients see it: the queue, the state, and the two ends of a run.
#include "Qelvo2/engine/batch/BatchEncoder.h"

#include "Qelvo2/engine/batch/JobAdmission.h"
#include "Qelvo2/engine/processing/Processor.h"
#include "Qelvo2/engine/sources/BaseSource.h"
#include "Qelvo2/engine/sources/DecodersManager.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/writers/BaseWriter.h"

CQelvoBatchEncoder::CQelvoBatchEncoder(HRESULT* result, bool preview)
    : CZAR9DSBaseObject(L"ZAR9BatchEncoder1", nullptr, result, true), m_preview(preview),
      m_decoders(std::make_unique<CZAR9DSBCDecodersManager>(L"CZAR9DSBCDecodersManager for ZAR9BatchEncoder1", this))
{}

CQelvoBatchEncoder::~CQelvoBatchEncoder()
{
    Close();
}

void CQelvoBatchEncoder::Close(std::function<void()> then)
{
    {
        const AutoLock lock(m_lock);
        m_closed = true;
        Stop();
    }
    if (IsWorkerThread())
        ClearCallbacks();
    JoinThen(std::move(then));
}

HRESULT CQelvoBatchEncoder::AddJob(CQelvoBEJobEntry* entry)
try {
    RETURN_IF_NULL(entry);
    const AutoLock lock(m_lock);
    if (IsRunning())
        return TraceFailure(E_ACCESSDENIED);
    RETURN_IF_FAILED(AdmitJob(*entry, *this));

    BatchJobRecord record(*entry);
    const CPSDOM* settings = record.GetJob().GetFormatSettings();
    const auto* format = DomCast<CQelvoBECmFileFormatSettings>(settings);
    if (!format)
        return TraceFailure(settings ? E_INVALIDARG : E_FAIL);
    // Only video is encoded twice: sound alone would have nothing to give a first pass.
    if (format->bTwoPassEncoding.value && record.GetJob().GetVideoStreamCount() > 0)
        record.EnableTwoPass();
    m_jobs.push_back(std::move(record));
    return S_OK;
} catch (...) {
    return TraceFailure(ResultFromCaughtException());
}

HRESULT CQelvoBatchEncoder::ClearJobs()
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, IsRunning());
    m_jobs.clear();
    return S_OK;
}

uint32_t CQelvoBatchEncoder::GetJobCount() const
{
    const AutoLock lock(m_lock);
    return uint32_t(m_jobs.size());
}

HRESULT CQelvoBatchEncoder::Start()
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, IsRunning() || m_closed);
    RETURN_HR_IF(E_INVALIDARG, m_jobs.empty());
    m_stopped = m_aborted = false;
    return CZAR9DSBCWorkerThread::Start() ? S_OK : E_FAIL;
}

HRESULT CQelvoBatchEncoder::Stop()
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(S_FALSE, GetState() != BatchState::Running);
    m_idleState = BatchState::Stopped;
    m_stopped = m_aborted = true;
    InterruptGraph();
    return S_OK;
}

void CQelvoBatchEncoder::InterruptGraph()
{
    if (const std::lock_guard lock(m_writerMutex); m_writer)
        m_writer->Abort();

    if (const std::shared_ptr<CQelvoBaseManager> graph = GetGraph()) {
        graph->Stop();
        // Stopping a graph does not wake a thread that waits for its events.
        if (const auto events = TryQuery<IMediaEventSink>(graph->GetFilterGraph2()))
            events->Notify(EC_USERABORT, 0, 0);
    }
}

BatchState CQelvoBatchEncoder::GetState() const
{
    return IsRunning() && !m_stopped ? BatchState::Running : m_idleState.load();
}

HRESULT CQelvoBatchEncoder::SetProgressInterval(uint32_t tenthsOfSecond)
{
    m_progressInterval = std::chrono::duration<int64_t, std::deci>(tenthsOfSecond);
    return S_OK;
}

HRESULT CQelvoBatchEncoder::OnThreadStart()
{
    m_idleState = BatchState::Stopped;
    return CallStart();
}

HRESULT CQelvoBatchEncoder::OnThreadExit(HRESULT runResult)
{
    if (runResult != S_OK && m_writer)
        m_writer->Finish();
    ReleaseGraphObjects();
    {
        const AutoLock lock(m_lock);
        m_jobs.clear();
        EndRun();
    }
    return CallFinish(runResult);
}
