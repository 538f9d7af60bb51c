// Making and releasing the stages of the job that the engine is converting.
#include "Qelvo2/engine/batch/BatchEncoder.h"

#include "Qelvo2/engine/batch/WriterChoice.h"
#include "Qelvo2/engine/processing/Processor.h"
#include "Qelvo2/engine/sources/AudioCdSource.h"
#include "Qelvo2/engine/sources/DvdSource.h"
#include "Qelvo2/engine/sources/MediaFileSource.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/writers/PreviewWriter.h"

namespace {

// In characters. TextOf turns a missing name into an empty one, so that is refused too: L"a" fails
// and L"ab" passes.
constexpr size_t kShortestOutputName = 2;

// A std::wstring must not be built from a null pointer, so null becomes an empty text.
std::wstring TextOf(const wchar_t* name)
{
    return name ? name : L"";
}

std::unique_ptr<CQelvoBEBaseSource> MakeSource(const CQelvoBEOneFileSource& source, CZAR9DSBaseObject& parent,
                                               CZAR9DSBCDecodersManager& decoders)
{
    if (source.IsDVDSource())
        return std::make_unique<CZAR9BE1SourceDVD>(&parent, decoders);
    if (source.IsAudioCDSource())
        return std::make_unique<CZAR9BE1SourceAudioCD>(&parent, decoders);
    return std::make_unique<CZAR9BE1SourceMediaFile>(&parent, decoders);
}

} // namespace

// The new writer stays local until it is prepared, so a failure leaves m_writer as it was.
// PrepareWriter is given m_requests, the list that OpenSource later hands to the source, so this
// must run before OpenSource.
HRESULT CQelvoBatchEncoder::CreateWriter(const CQelvoBEJobEntry& job)
try {
    const auto* format = DomCast<CQelvoBECmFileFormatSettings>(job.GetFormatSettings());
    RETURN_HR_IF(E_INVALIDARG, !format || TextOf(job.GetFileName()).size() < kShortestOutputName);

    std::unique_ptr<CQelvoBEBaseWriter> writer;
    if (m_preview)
        writer = std::make_unique<CZAR9BE1WriterPreview>(this, nullptr, nullptr, nullptr);
    else
        RETURN_IF_FAILED(MakeWriter(format->eContainerFormat.GetValue(), *this, writer));
    RETURN_IF_FAILED(PrepareWriter(*writer, job, *format, m_requests));
    SetWriter(std::move(writer));
    return S_OK;
}
CATCH_RETURN()

void CQelvoBatchEncoder::SetWriter(std::unique_ptr<CQelvoBEBaseWriter> writer)
{
    // Swapped, so that the former writer is destroyed outside the lock.
    const std::lock_guard lock(m_writerMutex);
    std::swap(m_writer, writer);
}

// The second pass goes on with the stage that the first one left in m_source. A missing stage or
// another path is therefore E_INVALIDARG.
HRESULT CQelvoBatchEncoder::OpenSource(const CQelvoBEOneFileSource& source, Pass pass)
try {
    const std::wstring path = TextOf(source.GetFileName());
    if (pass == Pass::Second)
        return m_source && m_source->GetPath() == path ? m_source->PrepareNextPass() : E_INVALIDARG;

    // The former stage goes before the next one is made. If Open then fails, m_source stays empty,
    // because the new stage is moved in only after success.
    m_source.reset();
    std::unique_ptr<CQelvoBEBaseSource> stage = MakeSource(source, *this, *m_decoders);
    stage->SetFilterClsids(source.GetFileType(), source.m_guidFileSource, source.m_guidSourceSplitter,
                           source.m_guidSourceSplitter2);
    RETURN_IF_FAILED(stage->Open(path, m_requests, pass, source.GetTitle(), source.GetChapter()));
    m_source = std::move(stage);
    return S_OK;
}
CATCH_RETURN()

HRESULT CQelvoBatchEncoder::ConnectSegment(const CQelvoBEJobEntry& job, Pass pass)
try {
    // The stages are joined from the source onwards: the processor takes the source's output
    // connections, and the writer takes those of the processor. Both m_source and m_writer must
    // exist by now.
    RETURN_IF_FAILED_TRACED(BuildProcessor(job, pass));
    RETURN_IF_FAILED_TRACED(m_writer->Connect(&m_processor->GetOutputConnections(), pass));
    return S_OK;
}
CATCH_RETURN()

HRESULT CQelvoBatchEncoder::BuildProcessor(const CQelvoBEJobEntry& job, Pass pass)
{
    // A single or first pass gets a new processor. The second pass calls Build again on the one
    // that the first pass made.
    if (pass != Pass::Second)
        m_processor = std::make_unique<CQelvoBEProcessor>(this);
    return m_processor->Build(&job, &m_source->GetOutputConnections());
}

HRESULT CQelvoBatchEncoder::StopGraph()
{
    // The local pointer keeps the graph alive until Stop returns.
    const std::shared_ptr<CQelvoBaseManager> graph = GetGraph();
    return graph ? graph->Stop() : E_POINTER;
}

// Run calls this before each job, so that a job starts without the stages of the one before. The
// graph is stopped first, then the stages are released, and only then is the graph cleared and the
// base graph made again.
HRESULT CQelvoBatchEncoder::ReleaseGraphObjects()
try {
    // The result is ignored, since having no graph yet is no obstacle here.
    StopGraph();
    m_source.reset();
    m_processor.reset();
    SetWriter(nullptr);
    // Requests belong to one job. Left in the list, they would be passed to the next job's source
    // as well.
    m_requests.Clear();
    if (const std::shared_ptr<CQelvoBaseManager> graph = GetGraph())
        graph->ClearGraph();
    return CreateBaseGraph();
}
CATCH_RETURN()
