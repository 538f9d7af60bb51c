/*
 * Takes the units of a filter's inputs to one output file, from the start of the graph to the
 * commit. OnStart builds a plan from the settings and the connected inputs and opens the output,
 * and Take sends each unit on to be written or discarded. The output is committed when its last
 * stream ends or, if that has not happened, when the filter stops. m_outputMutex guards the
 * output, while the counters and flags shared between threads are atomic.
 */
#include "filters/muxers/Muxer.h"

#include "platform/filterbase/Topology.h"
#include "platform/support/Bstr.h"
#include "platform/support/Text.h"

#include <algorithm>

namespace {

// Empty while the filter is in no graph. Filters that are no file source, or that report no path,
// are passed over.
std::vector<std::wstring> SourceFilesAround(IBaseFilter& filter)
{
    std::vector<std::wstring> paths;
    const ComPtr<IFilterGraph> graph = GraphOf(filter);
    for (const ComPtr<IBaseFilter>& other : graph ? FiltersOf(*graph) : FilterList()) {
        const auto source = other.TryAs<IFileSourceFilter>();
        if (TaskMemory<WCHAR> path; source && SUCCEEDED(source->GetCurFile(path.Put(), nullptr)) && path)
            paths.emplace_back(path.Get());
    }
    return paths;
}

// Text that survives the round trip through UTF-16 is taken for UTF-8, and the rest is read in the
// system's ANSI code page. A lone byte E9 does not survive, and becomes C3 A9 under code page
// 1252.
std::string AsUtf8(const std::string& text)
{
    return Narrow(Widen(text)) == text ? text : Narrow(Widen(text, CP_ACP));
}

} // namespace

CMuxer::CMuxer(REFCLSID clsid, IUnknown* outer, Inputs inputs) : Implements(clsid, outer), m_inputs(inputs)
{
    KeepSpareInput();
}

STDMETHODIMP CMuxer::SetFileName(LPCOLESTR path, const AM_MEDIA_TYPE*)
try {
    RETURN_IF_NULL(path);
    return Store(m_path, path);
}
CATCH_RETURN()

STDMETHODIMP CMuxer::GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE* type)
try {
    RETURN_IF_NULL(path);
    *path = nullptr;
    if (type)
        RETURN_IF_FAILED(CMediaType(MEDIATYPE_Stream, GUID_NULL).CopyTo(type));
    const AutoLock lock(Lock());
    // Without a file name the call still succeeds, with a null path.
    return HasFileName() ? CopyToTaskMemory(m_path, path) : S_OK;
}
CATCH_RETURN()

STDMETHODIMP CMuxer::GetMode(DWORD* flags)
{
    const AutoLock lock(Lock());
    return Answer(flags, m_mode);
}

HRESULT CMuxer::StoreSizeLimit(int64_t bytes)
try {
    RETURN_HR_IF(E_INVALIDARG, bytes < 0);
    const AutoLock lock(Lock());
    m_sizeLimit.Set(*this, bytes);
    return S_OK;
}
CATCH_RETURN()

HRESULT CMuxer::StoreTag(const char* name, const char* value)
try {
    RETURN_IF_NULL(name, value);
    const AutoLock lock(Lock());
    // An empty name or value is ignored, not refused.
    if (*name && *value)
        m_tags.Set(AsUtf8(name).c_str(), AsUtf8(value));
    return S_OK;
}
CATCH_RETURN()

HRESULT CMuxer::StoreChapter(int64_t start)
try {
    RETURN_HR_IF(E_INVALIDARG, start < 0);
    const AutoLock lock(Lock());
    // The set sorts the chapters and drops duplicates; the search for a file's chapters relies on
    // that order.
    m_chapters.insert(start);
    return S_OK;
}
CATCH_RETURN()

void CMuxer::KeepSpareInput()
{
    // Adds a pin only when all are connected, so a second call in a row changes nothing. With
    // Inputs::One just the first pin is ever added, from the constructor.
    const size_t count = size_t(GetPinCount());
    if (ConnectedInputs().size() == count && (count == 0 || m_inputs != Inputs::One))
        AddPin<CMuxerInput>(*this,
                            m_inputs == Inputs::ManyOnOwnThreads ? Threading::OwnThread : Threading::SendersThread);
}

std::vector<CMuxerInput*> CMuxer::ConnectedInputs() const
{
    std::vector<CMuxerInput*> inputs;
    for (CBasePin* pin : Pins()) {
        if (pin->IsConnected())
            inputs.push_back(static_cast<CMuxerInput*>(pin));
    }
    return inputs;
}

HRESULT CMuxer::OnStart()
{
    SetProgress(0);
    m_bytesWritten = 0;
    m_refusesInput = false;
    m_discards = Discards();
    // With nothing connected no end of stream can arrive, so completion is reported at once.
    if (ConnectedInputs().empty())
        NotifyComplete();
    RETURN_HR_IF(S_OK, m_discards || ConnectedInputs().empty());

    OutputPlan plan;
    RETURN_IF_FAILED(MakePlan(plan));
    auto output = std::make_unique<Output>(std::move(plan));
    RETURN_IF_FAILED(output->Open());
    // Locked only once the output is open, so a failure above never leaves a half-opened one in
    // m_output. After a seek the assignment destroys the uncommitted output of the earlier data.
    const std::lock_guard lock(m_outputMutex);
    m_output = std::move(output);
    return S_OK;
}

HRESULT CMuxer::MakePlan(OutputPlan& plan)
{
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), !HasFileName());
    plan = {.path = m_path,
            .tags = m_tags,
            .chapters = m_chapters,
            .sizeLimit = m_sizeLimit.Bytes(),
            .sources = SourceFilesAround(*this)};

    std::vector<AVCodecID> codecs;
    for (CMuxerInput* input : ConnectedInputs()) {
        // The count so far is both the input's number in Take and the index of its stream in the
        // plan.
        RETURN_IF_FAILED(input->OpenStream(codecs.size(), plan.streams.emplace_back()));
        // Read after OpenStream, which may have put an encoder's format in place of the input's.
        codecs.push_back(plan.streams.back().format->codec_id);
    }
    // Only the address is kept, so the format that a derived class returns must outlive the
    // output.
    plan.container = &ChooseFormat(codecs);
    const auto isHeld = [&](AVCodecID codec) { return plan.container->Holds(codec); };
    return std::ranges::all_of(codecs, isHeld) ? S_OK : VFW_E_INVALIDMEDIATYPE;
}

HRESULT CMuxer::OnStop()
{
    const std::lock_guard lock(m_outputMutex);
    // Moved out, so that a late Write finds null and fails. An output that is empty or was aborted
    // is destroyed without a commit.
    const std::unique_ptr<Output> output = std::move(m_output);
    RETURN_HR_IF(S_OK, !output || output->IsEmpty() || WasAborted());
    const HRESULT result = output->Commit();
    AbortIfFailed(*this, result);
    return result;
}

/// After a seek the file starts afresh, once the last of the inputs has been flushed.
HRESULT CMuxer::OnInputFlushed()
{
    const std::vector<CMuxerInput*> inputs = ConnectedInputs();
    const auto isFlushing = [](const CMuxerInput* input) { return input->CheckStreaming() == S_FALSE; };
    // The calling pin still counts as flushing, so 1 means that it is the last. Of three flushing
    // inputs, the first two calls return S_OK and the third starts the new file.
    return std::ranges::count_if(inputs, isFlushing) > 1 ? S_OK : OnStart();
}

HRESULT CMuxer::Take(size_t stream, Unit unit)
{
    RETURN_HR_IF(VFW_E_WRONG_STATE, m_refusesInput || IsStopped());
    return m_discards ? Discard(unit) : Write(stream, std::move(unit));
}

// A unit only moves the progress to its end time, and the maximum keeps that from falling back
// when streams are out of step.
HRESULT CMuxer::Discard(const Unit& unit)
{
    if (unit.IsEnd())
        NotifyComplete();
    else
        SetProgress(std::max(Progress(), unit.frame ? av_sat_add64(unit.frame->pts, unit.frame->pkt_duration)
                                                    : av_sat_add64(unit.packet->pts, unit.packet->duration)));
    return S_OK;
}

HRESULT CMuxer::Write(size_t stream, Unit unit)
{
    const std::lock_guard lock(m_outputMutex);
    // Whatever fails from here on takes the output with it.
    std::unique_ptr<Output> output = std::move(m_output);
    RETURN_HR_IF(VFW_E_WRONG_STATE, !output);
    RETURN_IF_FAILED(RawUnits::ToPacket(unit));
    RETURN_IF_FAILED(output->Add(stream, std::move(unit)));

    const bool isComplete = output->HaveAllStreamsEnded();
    // Aborted streams can end too, so this must come before the commit, which would put the file
    // in place.
    RETURN_HR_IF(VFW_E_WRONG_STATE, isComplete && WasAborted());
    if (isComplete)
        RETURN_IF_FAILED(output->Commit());
    // Read while the output is still held here, since it is handed back or destroyed next.
    SetProgress(output->Position());
    m_bytesWritten = output->BytesWritten();
    // Reported only after the commit has succeeded, because a host may open the file as soon as it
    // hears of completion.
    if (isComplete)
        NotifyComplete();
    else
        m_output = std::move(output);
    return S_OK;
}

bool CMuxer::WasAborted() const
{
    return std::ranges::any_of(ConnectedInputs(), &CMuxerInput::WasAborted);
}
