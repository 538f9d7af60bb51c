/*
 * Links a source to a sink through a graph that SetFiltergraph must supply first. RenderStream
 * narrows the source to one output pin and joins it to the intermediate filter, the sink, or
 * whatever the graph finds by itself. The connecting is left to the graph, which may put further
 * filters in between.
 */
#include "platform/posix/graph/CaptureGraphBuilder.h"

#include "platform/filterbase/Topology.h"

#include <algorithm>

namespace {

ComPtr<IPin> OutputOf(IUnknown* source, const GUID* majorType)
{
    const auto filter = TryQuery<IBaseFilter>(source);
    // A source that is no filter is taken as the pin itself, and majorType is not checked against
    // it.
    if (!filter)
        return TryQuery<IPin>(source);

    for (const ComPtr<IPin>& output : FreePinsOf(*filter, PINDIR_OUTPUT)) {
        if (!majorType || std::ranges::count(TypesOf(*output), *majorType, &CMediaType::majortype) > 0)
            return output;
    }
    return nullptr;
}

} // namespace

STDMETHODIMP CCaptureGraphBuilder::SetFiltergraph(IGraphBuilder* graph)
{
    RETURN_IF_NULL(graph);
    // The graph can be set once; a second call fails, even with the same graph.
    RETURN_HR_IF(E_UNEXPECTED, m_graph);
    m_graph = graph;
    return S_OK;
}

STDMETHODIMP CCaptureGraphBuilder::GetFiltergraph(IGraphBuilder** graph)
{
    RETURN_IF_FAILED(m_graph.CopyTo(graph));
    return m_graph ? S_OK : E_UNEXPECTED;
}

STDMETHODIMP CCaptureGraphBuilder::RenderStream(const GUID* category, const GUID* majorType, IUnknown* source,
                                                IBaseFilter* intermediate, IBaseFilter* sink)
try {
    RETURN_HR_IF(E_NOTIMPL, category);
    RETURN_HR_IF(E_UNEXPECTED, !m_graph);
    const ComPtr<IPin> output = OutputOf(source, majorType);
    RETURN_HR_IF(E_INVALIDARG, !output);

    if (intermediate) {
        RETURN_IF_FAILED(ConnectToFilter(*output, *intermediate));
        // The second half starts at the intermediate filter's first free output, of whatever type,
        // since the type asked for described the source.
        return RenderStream(nullptr, nullptr, intermediate, nullptr, sink);
    }
    return sink ? ConnectToFilter(*output, *sink) : m_graph->Render(output.Get());
}
CATCH_RETURN()

HRESULT CCaptureGraphBuilder::ConnectToFilter(IPin& output, IBaseFilter& filter)
{
    // Stands when the filter has no free input; otherwise the last attempt's result is returned.
    HRESULT result = VFW_E_CANNOT_CONNECT;
    for (const ComPtr<IPin>& input : FreePinsOf(filter, PINDIR_INPUT)) {
        if (SUCCEEDED(result = m_graph->Connect(&output, input.Get())))
            break;
    }
    return result;
}
