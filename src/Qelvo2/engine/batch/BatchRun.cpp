// The run loop: jobs, passes, sources, segments, and the wait for each segment.
#include "Qelvo2/engine/batch/BatchEncoder.h"

#include "Qelvo2/engine/sources/BaseSource.h"
#include "Qelvo2/writers/BaseWriter.h"
#include "platform/filterbase/Topology.h"

namespace {

using std::chrono::milliseconds;

/// Nothing while the graph goes on, else S_OK or the error with which it aborted. This reads the events one by one
/// because WaitForCompletion would not tell that error.
std::optional<HRESULT> WaitForOutcome(IMediaEvent& events, milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (GraphEvent event;;) {
        if (const HRESULT result = NextEvent(events, deadline, event); FAILED(result))
            return result == E_ABORT ? std::nullopt : std::optional(result);
        if (event.code == EC_ERRORABORT)
            return FAILED(HRESULT(event.first)) ? HRESULT(event.first) : E_FAIL;
        if (event.code == EC_COMPLETE || event.code == EC_USERABORT)
            return S_OK;
    }
}

/// A graph with a clock would convert no faster than it plays.
void RemoveClock(CQelvoBaseManager& graph)
{
    if (const auto filter = TryQuery<IMediaFilter>(graph.GetFilterGraph2()))
        filter->SetSyncSource(nullptr);
}

} // namespace

HRESULT CQelvoBatchEncoder::Run()
{
    for (m_place.job = 0; m_place.job < m_jobs.size() && !m_aborted; ++m_place.job) {
        RETURN_IF_FAILED(ReleaseGraphObjects());
        RemoveClock(*GetGraph());
        RETURN_IF_FAILED(RunJob());
    }
    return m_aborted ? S_FALSE : S_OK;
}

HRESULT CQelvoBatchEncoder::RunJob()
{
    if (const HRESULT result = CreateWriter(CurrentRecord().GetJob()); FAILED(result))
        return ReportError(result, L"Can't create writer");

    const HRESULT outcome = RunPasses();
    RETURN_IF_FAILED(outcome);

    // The host has heard of a job that was given up, so what its writer makes of that must not end the run.
    const HRESULT finished = m_writer->Finish();
    if (outcome == S_OK)
        RETURN_IF_FAILED_TRACED(finished);
    return outcome;
}

HRESULT CQelvoBatchEncoder::RunPasses()
{
    const HRESULT result = RunPass();
    if (result != S_OK || !CurrentRecord().IsTwoPass())
        return result;
    CurrentRecord().SetPass(Pass::Second);
    return RunPass();
}

HRESULT CQelvoBatchEncoder::RunPass()
{
    const CQelvoBEJobEntry& job = CurrentRecord().GetJob();
    HRESULT result = S_OK;
    for (m_place.source = 0; result == S_OK && m_place.source < job.GetSourceCount(); ++m_place.source)
        result = m_aborted ? S_FALSE : RunSource(*job.GetSource(m_place.source));
    return result;
}

HRESULT CQelvoBatchEncoder::RunSource(const CQelvoBEOneFileSource& source)
{
    const BatchJobRecord& record = CurrentRecord();
    if (const HRESULT result = OpenSource(source, record.GetPass()); FAILED(result))
        return ReportError(result, ErrorTextOf(result).c_str());
    if (const HRESULT result = ConnectSegment(record.GetJob(), record.GetPass()); FAILED(result))
        return ReportError(result, L"Can't connect segment...");

    HRESULT result = S_OK;
    for (m_place.segment = 0; result == S_OK && m_place.segment < source.GetSegmentCount(); ++m_place.segment)
        result = m_aborted ? S_FALSE : RunSegment(*source.GetSegment(m_place.segment));
    return result;
}

HRESULT CQelvoBatchEncoder::RunSegment(const CQelvoBESourceSegment& segment)
{
    const std::shared_ptr<CQelvoBaseManager> graph = GetGraph();
    if (const HRESULT result = m_source->SetPositions(segment.rtStart, segment.rtStop); result != S_OK)
        return ReportError(FAILED(result) ? result : E_FAIL, L"Can't set start/stop position...");
    if (const HRESULT result = graph->GetMediaControl()->Run(); FAILED(result)) {
        graph->Stop();
        return ReportError(result, L"Can't start conversion...");
    }
    m_writer->OnGraphRunning(&CurrentRecord().GetJob(), m_place.source, m_place.segment, 1);

    const HRESULT outcome = WaitForSegment();
    const HRESULT stopped = graph->Stop();
    if (FAILED(outcome))
        return ReportError(outcome, L"Conversion failed...");
    return FAILED(stopped) ? stopped : outcome;
}

/// Here a failure is the graph's, and S_FALSE an abort of the batch.
HRESULT CQelvoBatchEncoder::WaitForSegment()
{
    while (!m_aborted) {
        if (const std::optional<HRESULT> outcome = WaitForOutcome(*GetGraph()->GetMediaEventEx(), m_progressInterval))
            return m_aborted ? S_FALSE : *outcome;
        if (!m_aborted && FAILED(ReportProgress()))
            m_aborted = true;
    }
    return S_FALSE;
}

HRESULT CQelvoBatchEncoder::ReportProgress()
{
    BatchProgress progress{m_jobs, m_place, PositionInSegment()};
    m_writer->GetOutputFile(progress.outputFile);
    CurrentRecord().SetBytesWritten(std::max<int64_t>(m_writer->GetBytesWritten(), 0));
    return CallProgress(progress);
}

/// The writer counts from the segment's start and the graph from the source's.
int64_t CQelvoBatchEncoder::PositionInSegment() const
{
    const BatchJobRecord& record = m_jobs[m_place.job];
    LONGLONG current = 0;
    LONGLONG end = 0;
    if (record.GetPass() != Pass::First && SUCCEEDED(m_writer->GetPositions(&current, &end)))
        return current;
    if (FAILED(GetGraph()->GetMediaSeeking()->GetPositions(&current, &end)))
        return 0;
    return current - record.GetJob().GetSource(m_place.source)->GetSegment(m_place.segment)->rtStart;
}

/// Gives up the job, and the batch too if the host answers so. What fails after a Stop has failed because of it.
HRESULT CQelvoBatchEncoder::ReportError(HRESULT result, const wchar_t* message)
{
    if (!m_stopped && FAILED(CallError(result, message, CurrentRecord().GetJob().GetFileName())))
        m_aborted = true;
    return S_FALSE;
}
