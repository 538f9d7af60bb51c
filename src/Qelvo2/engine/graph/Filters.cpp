/*
 * Creates filters, names them as they join a graph, and finds a graph's sources and parsers by
 * asking the filters about their pins. Both public searches run through one helper, which takes
 * the search as a function pointer and fills whichever results the caller wants. The search for a
 * parser starts from the search for a source, so an index means the same source in both. The last
 * two functions judge a splitter by the media types that its output pins offer.
 */
#include "Qelvo2/engine/graph/Filters.h"

#include "Qelvo2/components/ComponentsManager.h"
#include "Qelvo2/engine/graph/PinTypes.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "platform/FourCC.h"
#include "platform/support/Text.h"

#include <algorithm>
#include <cinttypes>

namespace {

// A filter's own name of one character counts as no name.
constexpr size_t kShortestFilterName = 2;
constexpr GUID kCinepak = SubtypeFromFourCC("cvid");

HRESULT ReadFilterInfo(IBaseFilter* filter, std::wstring& name, ComPtr<IFilterGraph>& graph)
{
    RETURN_IF_NULL(filter);
    FILTER_INFO info{};
    RETURN_IF_FAILED(filter->QueryFilterInfo(&info));
    // QueryFilterInfo returns the graph with a reference added, which the caller must release;
    // adopting it takes that reference over without adding another.
    graph = ComPtr<IFilterGraph>::Adopt(info.pGraph);
    name = FieldText(info.achName);
    return S_OK;
}

std::wstring ChooseFilterName(IBaseFilter* filter, REFGUID id)
{
    if (std::wstring own = FilterNameOf(filter); own.size() >= kShortestFilterName)
        return own;
    if (const wchar_t* friendly = GetComponentsManager().GetModuleFriendlyName(id))
        return friendly;
    // Pads the address to two hexadecimal digits per byte, so names have one length: in a 64-bit
    // process, address 0x7F00 gives "F-0000000000007F00".
    return Widen(FormatText("F-%0*" PRIXPTR, int(2 * sizeof(filter)), reinterpret_cast<uintptr_t>(filter)));
}

bool IsSource(IBaseFilter* filter)
{
    uint32_t inputs = 0;
    uint32_t outputs = 0;
    return SUCCEEDED(CountPins(filter, inputs, outputs)) && inputs == 0 && outputs > 0;
}

HRESULT FindSource(IFilterGraph2* graph, uint32_t index, ComPtr<IBaseFilter>& source)
{
    for (const auto& filter : FiltersOf(*graph)) {
        // The order of the two tests matters: only a source lowers the index, so other filters in
        // between do not count.
        if (IsSource(filter.Get()) && index-- == 0) {
            source = filter;
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT FindParser(IFilterGraph2* graph, uint32_t index, ComPtr<IBaseFilter>& parser)
{
    ComPtr<IBaseFilter> source;
    ComPtr<IPin> output;
    RETURN_HR_IF(S_FALSE, FindSource(graph, index, source) != S_OK);
    RETURN_IF_FAILED(GetOutputPin(source.Get(), 0, output));
    // An output with IAsyncReader hands out raw bytes on request, so the filter connected to it
    // does the parsing. Without that interface the source delivers streams itself and is its own
    // parser.
    if (!output.TryAs<IAsyncReader>()) {
        parser = source;
        return S_OK;
    }

    // A reader whose output is not connected has no parser yet, which counts as not found rather
    // than as an error.
    const ComPtr<IPin> peer = PeerOf(*output);
    RETURN_HR_IF(S_FALSE, !peer);
    parser = FilterOf(*peer);
    return parser ? S_OK : E_FAIL;
}

HRESULT HandOut(decltype(&FindSource) find, IFilterGraph2* graph, ComPtr<IBaseFilter>* filter, uint32_t index,
                CLSID* clsid)
{
    RETURN_IF_NULL(graph);
    RETURN_HR_IF(E_INVALIDARG, !filter && !clsid);
    ComPtr<IBaseFilter> found;
    const HRESULT result = find(graph, index, found);
    // Also written when nothing was found: the null filter then gives GUID_NULL.
    if (clsid)
        *clsid = ClassIdOf(found.Get());
    if (filter)
        *filter = found;
    return result;
}

} // namespace

HRESULT CreateComponentFilter(ComPtr<IBaseFilter>& filter, REFGUID id)
{
    return GetComponentsManager().CreateFilter(filter, id);
}

HRESULT CreateFilterInstance(ComPtr<IBaseFilter>& filter, REFCLSID clsid)
{
    return CreateComInstance(clsid, filter);
}

HRESULT CreateDmoWrapperFilter(ComPtr<IBaseFilter>& filter, REFCLSID dmo, REFGUID category)
{
    filter.Reset();
    ComPtr<IBaseFilter> created;
    ComPtr<IDMOWrapperFilter> wrapper;
    RETURN_IF_FAILED(CreateFilterInstance(created, CLSID_DMOWrapperFilter));
    RETURN_IF_FAILED(created.As(wrapper));
    RETURN_IF_FAILED(wrapper->Init(dmo, category));
    // Handed out only after Init has succeeded, so the caller never gets a wrapper without its
    // DMO; on failure `filter` stays null.
    filter = created;
    return S_OK;
}

HRESULT GraphAddFilterByClsid(IFilterGraph2* graph, REFGUID id, const wchar_t* name, ComPtr<IBaseFilter>& filter)
{
    filter.Reset();
    RETURN_IF_NULL(graph);
    RETURN_IF_FAILED(CreateComponentFilter(filter, id));
    // The temporary name lives until AddFilter has returned. Other success codes, such as
    // VFW_S_DUPLICATE_NAME, end as S_OK below.
    RETURN_IF_FAILED(graph->AddFilter(filter.Get(), name ? name : ChooseFilterName(filter.Get(), id).c_str()));
    return S_OK;
}

HRESULT LoadSourceFile(IBaseFilter* filter, const std::wstring& path)
{
    ComPtr<IFileSourceFilter> source;
    RETURN_IF_FAILED(Query(filter, source));
    return source->Load(path.c_str(), nullptr);
}

std::wstring FilterNameOf(IBaseFilter* filter)
{
    std::wstring name;
    ComPtr<IFilterGraph> graph;
    // The result can be ignored, since the name is still empty when the query fails.
    ReadFilterInfo(filter, name, graph);
    return name;
}

CLSID ClassIdOf(IBaseFilter* filter)
{
    CLSID clsid{};
    return filter && SUCCEEDED(filter->GetClassID(&clsid)) ? clsid : GUID_NULL;
}

HRESULT IsFilterInGraph(IFilterGraph2* graph, IBaseFilter* filter)
{
    RETURN_IF_NULL(graph);
    std::wstring name;
    ComPtr<IFilterGraph> home;
    RETURN_IF_FAILED(ReadFilterInfo(filter, name, home));
    RETURN_HR_IF(S_FALSE, !home);
    // Compares COM identity, as the IFilterGraph and IFilterGraph2 pointers of one graph need not
    // be equal.
    return IsSameObject(home.Get(), graph) ? S_OK : kInAnotherGraph;
}

HRESULT FindSourceFilter(IFilterGraph2* graph, ComPtr<IBaseFilter>* filter, uint32_t index, CLSID* clsid)
{
    return HandOut(FindSource, graph, filter, index, clsid);
}

HRESULT FindDemultiplexer(IFilterGraph2* graph, ComPtr<IBaseFilter>* filter, uint32_t index, CLSID* clsid)
{
    return HandOut(FindParser, graph, filter, index, clsid);
}

bool NeedsDvSplitter(IBaseFilter* splitter)
{
    const PinList outputs = PinsOf(splitter, PINDIR_OUTPUT);
    CQVMediaType type;
    // Only the first type offered is looked at, and a second output of whatever kind rules the DV
    // splitter out.
    return outputs.size() == 1 && GetPinFirstMediaType(outputs.front().Get(), type) == S_OK &&
           type.majortype == MEDIATYPE_Interleaved;
}

bool DescribesAllStreams(IBaseFilter* splitter)
{
    const bool systemAvi = ClassIdOf(splitter) == CLSID_AviSplitter;
    const auto undelivered = [&](const ComPtr<IPin>& pin) {
        const MediaTypeList types = MediaTypesOf(pin.Get());
        const auto cinepak = [](const CQVMediaType& type) { return type.subtype == kCinepak; };
        // One Cinepak type among several is enough to reject a pin of the system's splitter; with
        // another splitter only an empty list does.
        return types.empty() || (systemAvi && std::ranges::any_of(types, cinepak));
    };
    // Holds for a splitter without output pins too, as there is none to object to.
    return std::ranges::none_of(PinsOf(splitter, PINDIR_OUTPUT), undelivered);
}
