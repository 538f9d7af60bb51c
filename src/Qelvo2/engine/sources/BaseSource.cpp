/*
 * Builds the reading end of a filter graph and turns stream requests into output connections. Open
 * stores and checks the job but creates no filter; OpenFile does that when the first requested
 * stream needs one. Whichever route opens the file, the filter with the stream pins ends up in
 * m_streamFilter, and the video and audio steps take their pins from there. CreateStreamsOfPass
 * runs those steps in order and moves m_mode on, which keeps audio out of a first pass. The class
 * IDs have to be set before Open, and Reset keeps them.
 */
#include "Qelvo2/engine/sources/BaseSource.h"

#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/AudioPinChooser.h"
#include "Qelvo2/engine/sources/AudioStream.h"
#include "Qelvo2/engine/sources/Seeking.h"
#include "Qelvo2/engine/sources/VideoStream.h"

namespace {

constexpr size_t kShortestPath = 2;

} // namespace

CQelvoBEBaseSource::CQelvoBEBaseSource(const wchar_t* name, CZAR9DSBaseObject* parent,
                                       CZAR9DSBCDecodersManager& decoders)
    : CZAR9DSBaseObject(name, parent), m_decoders(decoders)
{}

CQelvoBEBaseSource::~CQelvoBEBaseSource() = default;

void CQelvoBEBaseSource::SetFilterClsids(REFGUID kind, REFCLSID fileSource, REFCLSID splitter, REFCLSID extraSplitter)
{
    const AutoLock lock(m_lock);
    m_kind = kind;
    m_fileSourceClsid = fileSource;
    m_splitterClsid = splitter;
    m_extraSplitterClsid = extraSplitter;
}

HRESULT CQelvoBEBaseSource::Open(const std::wstring& path, const StreamRequestList& requests, Pass mode, int32_t title,
                                 int32_t chapter)
{
    const AutoLock lock(m_lock);
    // Comes before the assignments because it would wipe them. It takes m_lock a second time on
    // the same thread, so the lock has to allow re-entry.
    Reset();
    m_requests.Assign(requests);
    RETURN_HR_IF(TraceFailure(E_INVALIDARG), path.size() < kShortestPath);
    m_path = path;
    m_mode = mode;
    m_title = title;
    m_chapter = chapter;

    RETURN_HR_IF(TraceFailure(E_INVALIDARG), !HasFilterClsids());
    return GetGraph() ? S_OK : TraceFailure(E_POINTER);
}

void CQelvoBEBaseSource::Reset()
{
    const AutoLock lock(m_lock);
    m_requests.Clear();
    m_path.clear();
    m_title = m_chapter = -1;
    m_mode = Pass::Single;
    m_videoStreams.clear();
    m_audioStreams.clear();
    m_streamFilter.Reset();
    m_upstreamSplitter.Reset();
    m_fileSource.Reset();
}

HRESULT CQelvoBEBaseSource::SetPositions(int64_t start, int64_t stop)
{
    const auto graph = GetGraph();
    RETURN_HR_IF(TraceFailure(E_POINTER), !graph || !graph->GetMediaSeeking());
    RETURN_HR_IF(S_OK, SeekGraph(*graph->GetMediaSeeking(), start, stop));

    // With an extra splitter in use, the seek goes to the filter before it, not to the one that
    // carries the streams.
    const ComPtr<IBaseFilter>& splitter = m_upstreamSplitter ? m_upstreamSplitter : m_streamFilter;
    RETURN_HR_IF(TraceFailure(E_POINTER), !splitter);
    return SeekAnyOutput(*splitter, start, stop) ? S_OK : S_FALSE;
}

Pass CQelvoBEBaseSource::GetMode() const
{
    const AutoLock lock(m_lock);
    return m_mode;
}

std::wstring CQelvoBEBaseSource::GetPath() const
{
    const AutoLock lock(m_lock);
    return m_path;
}

bool CQelvoBEBaseSource::HasFilterClsids() const
{
    return m_fileSourceClsid != GUID_NULL || m_splitterClsid != GUID_NULL || m_extraSplitterClsid != GUID_NULL;
}

// A stream filter that is already there, such as the one a DVD source has added, ends this with
// S_OK. With only a splitter ID, that filter loads the file itself. With only a file source ID,
// that filter is treated as the demultiplexer and the extra splitter's ID is not consulted. With
// both, the source loads the file and the splitter is connected behind it.
HRESULT CQelvoBEBaseSource::OpenFile()
{
    RETURN_HR_IF(S_OK, m_streamFilter);
    if (m_fileSourceClsid == GUID_NULL) {
        RETURN_IF_FAILED(AddLoadedFilter(m_streamFilter, m_splitterClsid, m_path));
    } else if (m_splitterClsid == GUID_NULL) {
        return OpenWithDemultiplexer(m_fileSourceClsid);
    } else {
        RETURN_IF_FAILED(AddLoadedFilter(m_fileSource, m_fileSourceClsid, m_path));
        RETURN_IF_FAILED(AppendStreamFilter(m_fileSource.Get(), m_splitterClsid));
    }
    return m_extraSplitterClsid == GUID_NULL ? S_OK : AppendExtraSplitter(m_extraSplitterClsid);
}

// For a file that it knows only from rendering it, detection names the demultiplexer and nothing around it.
HRESULT CQelvoBEBaseSource::OpenWithDemultiplexer(REFCLSID clsid)
{
    const auto graph = GetGraph();
    RETURN_IF_FAILED_TRACED(graph->AddFilterByClsid(m_streamFilter, clsid));
    if (const HRESULT loaded = LoadSourceFile(m_streamFilter.Get(), m_path); FAILED(loaded)) {
        // Without an input pin nothing can feed the filter, so its refusal to load is final. With
        // one, the system's file reader loads the file and is connected in front.
        RETURN_HR_IF(TraceFailure(loaded), PinsOf(m_streamFilter.Get(), PINDIR_INPUT).empty());
        RETURN_IF_FAILED(AddLoadedFilter(m_fileSource, CLSID_AsyncReader, m_path));
        RETURN_IF_FAILED_TRACED(ConnectFilters(m_fileSource.Get(), m_streamFilter.Get(), graph->GetFilterGraph2()));
    }
    return NeedsDvSplitter(m_streamFilter.Get()) ? AppendExtraSplitter(CLSID_DVSplitter) : S_OK;
}

HRESULT CQelvoBEBaseSource::AddLoadedFilter(ComPtr<IBaseFilter>& filter, REFCLSID clsid, const std::wstring& path)
{
    RETURN_IF_FAILED_TRACED(GetGraph()->AddFilterByClsid(filter, clsid));
    RETURN_IF_FAILED_TRACED(LoadSourceFile(filter.Get(), path));
    return S_OK;
}

HRESULT CQelvoBEBaseSource::AppendStreamFilter(IBaseFilter* upstream, REFCLSID clsid)
{
    const auto graph = GetGraph();
    RETURN_IF_FAILED_TRACED(graph->AddFilterByClsid(m_streamFilter, clsid));
    RETURN_IF_FAILED_TRACED(ConnectFilters(upstream, m_streamFilter.Get(), graph->GetFilterGraph2()));
    return S_OK;
}

HRESULT CQelvoBEBaseSource::AppendExtraSplitter(REFCLSID clsid)
{
    // AppendStreamFilter overwrites m_streamFilter, so the present filter is saved first. It is
    // the upstream end of the new connection and later the seek target of SetPositions.
    m_upstreamSplitter = m_streamFilter;
    const HRESULT appended = AppendStreamFilter(m_upstreamSplitter.Get(), clsid);
    const bool refusedStream = FAILED(appended) && m_streamFilter;
    return refusedStream ? E_INVALIDARG : appended;
}

// Pass::Single builds video, subpictures and audio. Pass::First builds the first two and turns
// m_mode into Pass::Second, so a further call returns S_OK at once and the audio waits until
// CreateAudioStreams is called directly.
HRESULT CQelvoBEBaseSource::CreateStreamsOfPass()
{
    RETURN_HR_IF(S_OK, m_mode == Pass::Second);
    const HRESULT video = CreateVideoStreams();
    RETURN_IF_FAILED(video);
    // S_FALSE means that no video was requested: subpictures are then skipped, but a single pass
    // still builds its audio.
    if (video == S_OK)
        RETURN_IF_FAILED_TRACED(CreateSubpictureStreams());

    if (m_mode == Pass::First)
        m_mode = Pass::Second;
    else
        RETURN_IF_FAILED(CreateAudioStreams());
    return S_OK;
}

// One video stream is served: the source's first, for the first request.
HRESULT CQelvoBEBaseSource::CreateVideoStreams()
{
    const auto requests = m_requests.OfMajorType(MEDIATYPE_Video);
    RETURN_HR_IF(S_FALSE, requests.empty());
    RETURN_IF_FAILED(OpenFile());
    RETURN_HR_IF(TraceFailure(E_NOTIMPL), !requests.front().selector.IsIDEmpty());

    ComPtr<IPin> pin;
    RETURN_IF_FAILED_TRACED(GetFilterPinWithMediaType(m_streamFilter.Get(), PINDIR_OUTPUT, 0, pin, MEDIATYPE_Video));
    return AddStream(m_videoStreams, std::make_unique<CZAR9BESourceVideoStream>(this, m_decoders), pin.Get(),
                     requests.front());
}

HRESULT CQelvoBEBaseSource::CreateAudioStreams()
{
    const auto requests = m_requests.OfMajorType(MEDIATYPE_Audio);
    // Existing audio streams are kept, so a repeated call adds no second set of connections.
    RETURN_HR_IF(S_FALSE, requests.empty() || !m_audioStreams.empty());
    RETURN_IF_FAILED(OpenFile());

    AudioPinChooser chooser(m_streamFilter.Get());
    for (const StreamRequest& request : requests) {
        const StreamSelector& selector = request.selector;
        if (const ComPtr<IPin> pin = chooser.Take(selector)) {
            RETURN_IF_FAILED(AddStream(m_audioStreams, std::make_unique<CZAR9BESourceAudioStream>(this, m_decoders),
                                       pin.Get(), request));
        } else if (selector.IsIDEmpty()) {
            // Only a request without an ID ends in failure here; one that names an ID is passed
            // over when the chooser has no pin for it.
            return TraceFailure(kNotAllAudioStreamsFound,
                                "Not all audio strams from the job request are found. "
                                "Audio pin index[%d], SID[%d],SIDeX[%d], SIndex[%d].",
                                int(chooser.GetCursor()), selector.GetSID(), selector.GetSIDeX(), selector.GetIndex());
        }
    }
    return S_OK;
}

HRESULT CQelvoBEBaseSource::AddStream(StreamList& streams, std::unique_ptr<CZAR9BE1SourceBaseStream> stream, IPin* pin,
                                      const StreamRequest& request)
{
    ComPtr<IPin> finalPin;
    CQVMediaType finalType;
    RETURN_IF_FAILED_TRACED(stream->Connect(finalPin, finalType, pin, request));
    // The source owns the stream before the connection is recorded, so the stream stays alive even
    // if Add fails.
    streams.push_back(std::move(stream));
    RETURN_IF_FAILED_TRACED(m_connections.Add(finalPin.Get(), request.selector, request.majorType, finalType));
    return S_OK;
}
