/*
 * Opens a file with one filter chain in a graph of its own and reports whether the splitter offers
 * streams that it can describe. A chain without a source has its filters tried one after another
 * as loaders; otherwise the source loads the file and is connected to the first filter.
 * OpenedChain carries the graph and filters from step to step and on to the caller.
 */
#include "Qelvo2/engine/detection/ChainTrial.h"

#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"

namespace {

bool HasOutputs(IBaseFilter* filter)
{
    return !PinsOf(filter, PINDIR_OUTPUT).empty();
}

/// Of the filters that load the file, the last is kept.
HRESULT OpenSelfLoading(const CFilterChain& chain, const std::wstring& path, OpenedChain& opened)
{
    for (const GUID& id : chain.filters) {
        ComPtr<IBaseFilter> filter;
        // A component that cannot be created is passed over, so the next filter still gets its
        // chance.
        if (FAILED(CreateComponentFilter(filter, id)))
            continue;
        RETURN_IF_FAILED(opened.graph.AddFilter(filter.Get()));
        if (SUCCEEDED(LoadSourceFile(filter.Get(), path)) && HasOutputs(filter.Get()))
            opened.splitter = filter;
        opened.graph.RemoveFilter(filter.Get());
    }
    return S_OK;
}

HRESULT OpenBehindSource(const CFilterChain& chain, const std::wstring& path, OpenedChain& opened)
{
    RETURN_IF_FAILED(opened.graph.AddFilterByClsid(opened.source, chain.source));
    RETURN_IF_FAILED(LoadSourceFile(opened.source.Get(), path));
    RETURN_IF_FAILED(opened.graph.AddFilterByClsid(opened.splitter, chain.filters.front()));
    return ConnectFilters(opened.source.Get(), opened.splitter.Get(), opened.graph.GetFilterGraph2());
}

} // namespace

HRESULT TestFilterChain(const CFilterChain& chain, const std::wstring& path, OpenedChain& opened)
{
    // The front() in OpenBehindSource needs at least one filter.
    RETURN_HR_IF(E_FAIL, chain.filters.empty());
    const auto open = chain.source == GUID_NULL ? OpenSelfLoading : OpenBehindSource;
    RETURN_IF_FAILED(open(chain, path, opened));

    IBaseFilter* const splitter = opened.splitter.Get();
    RETURN_HR_IF(E_FAIL, !HasOutputs(splitter));
    RETURN_HR_IF(VFW_E_NO_TYPES, !DescribesAllStreams(splitter));
    // For everything but DV in an AVI file the trial succeeds here. The second filter of the AVI
    // chain, CLSID_DVSplitter, was not used above; the DV splitter is added only now.
    RETURN_HR_IF(S_OK, ClassIdOf(splitter) != CLSID_AviSplitter || !NeedsDvSplitter(splitter));
    RETURN_IF_FAILED(opened.graph.AddFilterByClsid(opened.dvSplitter, CLSID_DVSplitter, L"MS DV Splitter"));
    return ConnectFilters(splitter, opened.dvSplitter.Get(), opened.graph.GetFilterGraph2());
}
