#pragma once

#include "platform/filterbase/Topology.h"

#include <functional>

/// Finds filters that lead on from an output pin: first among those in the graph, then among those that the filter
/// mapper knows. A search that fails leaves the graph as it was.
class PathFinder {
public:
    explicit PathFinder(IFilterGraph& graph) : m_graph(graph) {}

    bool Connect(IPin& output, IPin& input);

    // Both give S_OK, VFW_S_PARTIAL_RENDER when some of the streams lead nowhere, or VFW_E_CANNOT_RENDER.
    HRESULT Render(IPin& output);
    HRESULT RenderOutputs(IBaseFilter& filter);

private:
    /// Goes on from a filter that has just been connected; false gives that filter up.
    using Continuation = std::function<bool(IBaseFilter&)>;

    bool Extend(IPin& output, const Continuation& next);
    bool TryNewFilter(IPin& output, IMoniker& moniker, const Continuation& next);
    bool TryFilter(IPin& output, IBaseFilter& filter, const Continuation& next);

    IFilterGraph& m_graph;
    std::vector<std::wstring> m_added; ///< The names of the new filters on the current path, which may not repeat.
};
