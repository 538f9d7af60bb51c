#include "Qelvo2/engine/detection/RenderTrial.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/detection/StreamRecords.h"
#include "Qelvo2/engine/graph/GraphManager.h"
#include "Qelvo2/engine/graph/LockedFilterList.h"
#include "platform/support/Text.h"

#include <zar9/filters/Classes.h>

#include <algorithm>

namespace {

/// More than a file has streams, so that the graph manager never turns to a real screen or speaker.
constexpr uint32_t kRendererCount = 50;

/// The scan ends at the first pin that offers nothing.
PinList AudioPinsOf(IBaseFilter* splitter)
{
    const auto isAudio = [](const CQVMediaType& type) { return type.IsAudio() || type.majortype == kVorbisMajorType; };
    PinList pins;
    for (const auto& pin : PinsOf(splitter, PINDIR_OUTPUT)) {
        const MediaTypeList types = MediaTypesOf(pin.Get());
        if (types.empty())
            break;
        if (std::ranges::any_of(types, isAudio))
            pins.push_back(pin);
    }
    return pins;
}

bool IsDecoded(const CQVMediaType& type)
{
    static const GUID pictures[] = {
        MEDIASUBTYPE_RGB24, MEDIASUBTYPE_RGB32,        MEDIASUBTYPE_RGB555, MEDIASUBTYPE_RGB565, MEDIASUBTYPE_YV12,
        MEDIASUBTYPE_IYUV,  SubtypeFromFourCC("I420"), MEDIASUBTYPE_NV12,   MEDIASUBTYPE_YUY2,   MEDIASUBTYPE_UYVY};
    if (type.IsVideo())
        return std::ranges::find(pictures, type.subtype) != std::end(pictures);
    return type.IsAudio() && (type.subtype == MEDIASUBTYPE_PCM || type.subtype == MEDIASUBTYPE_IEEE_FLOAT);
}

/// Whether every stream leaves the filter decoded. Such a splitter shows no pin for a stream that it cannot decode.
bool DeliversDecodedStreams(IBaseFilter* splitter)
{
    const PinList pins = PinsOf(splitter, PINDIR_OUTPUT);
    const auto decoded = [](const ComPtr<IPin>& pin) {
        return std::ranges::any_of(MediaTypesOf(pin.Get()), IsDecoded);
    };
    return !pins.empty() && std::ranges::all_of(pins, decoded);
}

size_t StreamCount(const SourceAnalysis& analysis)
{
    return analysis.videoStreams.size() + analysis.audioStreams.size();
}

class RenderTrial {
public:
    /// `offered` joins the graph before rendering, so that the graph manager tries it first.
    explicit RenderTrial(REFCLSID offered = GUID_NULL) : m_offered(offered) {}

    HRESULT Run(const std::wstring& path, SourceAnalysis& analysis);
    /// After a run that succeeded.
    bool Decodes() const { return m_decodes; }

private:
    HRESULT Render(const std::wstring& path);
    HRESULT RenderThroughFileReader(const std::wstring& path);
    HRESULT AddRenderer(ComPtr<IBaseFilter>& renderer);
    void RemoveIdleRenderers();
    HRESULT KeepOnlySource(IBaseFilter* source);
    HRESULT AppendDemultiplexer(ComPtr<IBaseFilter>& last, REFCLSID clsid);
    HRESULT AppendDvSplitter(ComPtr<IBaseFilter>& last);
    HRESULT AddThroughCom(ComPtr<IBaseFilter>& filter, REFCLSID clsid, const wchar_t* name);

    const CLSID m_offered;
    HRESULT m_created = S_OK;
    CQelvoGraph m_manager{L"Media Detector Test Graph", &m_created};
    IFilterGraph2* const m_graph = m_manager.GetFilterGraph2();
    LockedFilterList m_renderers;
    bool m_decodes = false;
};

HRESULT RenderTrial::Run(const std::wstring& path, SourceAnalysis& analysis)
{
    RETURN_IF_FAILED(m_created);
    RETURN_IF_FAILED(Render(path));

    ComPtr<IBaseFilter> last;
    ComPtr<IBaseFilter> demultiplexer;
    CLSID sourceClsid{};
    CLSID demultiplexerClsid{};
    RETURN_IF_FAILED(FindSourceFilter(m_graph, &last, 0, &sourceClsid));
    RETURN_IF_FAILED(FindDemultiplexer(m_graph, &demultiplexer, 0, &demultiplexerClsid));
    RETURN_HR_IF(VFW_E_NO_TYPES, !DescribesAllStreams(demultiplexer.Get()));

    // Connected pins tell only what was agreed on, so the streams are read from fresh ones.
    RETURN_IF_FAILED(KeepOnlySource(last.Get()));
    if (demultiplexerClsid != sourceClsid)
        RETURN_IF_FAILED(AppendDemultiplexer(last, demultiplexerClsid));
    m_decodes = DeliversDecodedStreams(last.Get());
    if (NeedsDvSplitter(last.Get()))
        RETURN_IF_FAILED(AppendDvSplitter(last));

    analysis = {.sourceType = demultiplexerClsid,
                .sourceFilterClsid = demultiplexerClsid,
                .videoStreams = ReadVideoStreams(last.Get()),
                .audioStreams = ReadAudioStreams(AudioPinsOf(last.Get()), nullptr)};
    return S_OK;
}

HRESULT RenderTrial::Render(const std::wstring& path)
{
    for (ComPtr<IBaseFilter> renderer; m_renderers.GetCount() < kRendererCount;)
        RETURN_IF_FAILED(AddRenderer(renderer));
    if (ComPtr<IBaseFilter> offered; m_offered != GUID_NULL)
        RETURN_IF_FAILED(m_manager.AddFilterByClsid(offered, m_offered));
    if (FAILED(m_graph->RenderFile(path.c_str(), nullptr)))
        RETURN_IF_FAILED(RenderThroughFileReader(path));
    RemoveIdleRenderers();
    return m_renderers.GetCount() > 0 ? S_OK : E_INVALIDARG;
}

HRESULT RenderTrial::RenderThroughFileReader(const std::wstring& path)
{
    ComPtr<IBaseFilter> reader;
    ComPtr<IBaseFilter> renderer;
    ComPtr<IPin> output;
    RETURN_IF_FAILED(m_manager.AddFilterByClsid(reader, CLSID_AsyncReader, L"File Source (Async) Filter"));
    RETURN_IF_FAILED(LoadSourceFile(reader.Get(), path));
    RETURN_IF_FAILED(GetOutputPin(reader.Get(), 0, output));
    RETURN_IF_FAILED(AddRenderer(renderer));

    ICaptureGraphBuilder2* const builder = m_manager.GetCaptureGraphBuilder();
    RETURN_IF_NULL(builder);
    return builder->RenderStream(nullptr, nullptr, output.Get(), nullptr, renderer.Get());
}

HRESULT RenderTrial::AddRenderer(ComPtr<IBaseFilter>& renderer)
{
    const std::wstring name = Widen(FormatText("TRND%08d", int(m_renderers.GetCount())));
    RETURN_IF_FAILED(m_manager.AddFilterByClsid(renderer, component::kTestRenderer, name.c_str()));
    return m_renderers.Add(renderer.Get());
}

void RenderTrial::RemoveIdleRenderers()
{
    for (uint32_t entry = m_renderers.GetCount(); entry-- > 0;) {
        if (m_renderers.IsInputPinConnected(entry, 0) != S_OK)
            m_renderers.Remove(m_graph, entry);
    }
}

HRESULT RenderTrial::KeepOnlySource(IBaseFilter* source)
{
    RETURN_IF_FAILED(m_renderers.RemoveAllFromGraph(m_graph));
    RETURN_IF_FAILED(m_manager.RemoveFilter(source));
    RETURN_IF_FAILED(m_manager.ClearGraph());
    return m_manager.AddFilter(source, L"FileSource");
}

HRESULT RenderTrial::AppendDemultiplexer(ComPtr<IBaseFilter>& last, REFCLSID clsid)
{
    ComPtr<IPin> output;
    ComPtr<IPin> input;
    RETURN_IF_FAILED(GetOutputPin(last.Get(), 0, output));
    RETURN_IF_FAILED(AddThroughCom(last, clsid, L"Splitter"));
    RETURN_IF_FAILED(GetInputPin(last.Get(), 0, input));
    return m_graph->Connect(output.Get(), input.Get());
}

HRESULT RenderTrial::AppendDvSplitter(ComPtr<IBaseFilter>& last)
{
    const ComPtr<IBaseFilter> interleaved = last;
    RETURN_IF_FAILED(AddThroughCom(last, CLSID_DVSplitter, L"DV Splitter"));
    return ConnectFilters(interleaved.Get(), last.Get(), m_graph);
}

HRESULT RenderTrial::AddThroughCom(ComPtr<IBaseFilter>& filter, REFCLSID clsid, const wchar_t* name)
{
    RETURN_IF_FAILED(CreateFilterInstance(filter, clsid));
    return m_manager.AddFilter(filter.Get(), name);
}

} // namespace

HRESULT AnalyzeWithTestGraph(const std::wstring& path, SourceAnalysis& analysis, REFCLSID offered)
{
    RETURN_HR_IF(E_INVALIDARG, path.empty());
    RenderTrial trial(offered);
    const HRESULT result = trial.Run(path, analysis);
    RETURN_HR_IF(result, (SUCCEEDED(result) && !trial.Decodes()) || offered == CLSID_ZAR9GeneralSplitter);
    // The graph manager keeps a splitter that cannot describe every stream, as Wine's AVI Splitter for MPEG-4 video,
    // and renders what it can, or fails the whole file where such a splitter leaves a pin that it cannot render. A
    // splitter that decodes, as Wine's for GStreamer, leaves out a stream that it has no decoder for (AV1 video). The
    // general splitter of the filter module, which it tries first once in the graph, describes them all; after a
    // decoding splitter it is taken only where it finds more streams.
    SourceAnalysis general;
    const HRESULT retried = RenderTrial(CLSID_ZAR9GeneralSplitter).Run(path, general);
    RETURN_HR_IF(result, FAILED(retried) || (SUCCEEDED(result) && StreamCount(general) <= StreamCount(analysis)));
    analysis = std::move(general);
    return retried;
}
