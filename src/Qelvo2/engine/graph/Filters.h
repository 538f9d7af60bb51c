// Creating filters, adding them to a graph and finding them there.
#pragma once

#include "platform/filterbase/Topology.h"

#include <string>

/// Through the components manager, by component ID or class ID.
HRESULT CreateComponentFilter(ComPtr<IBaseFilter>& filter, REFGUID id);
/// Through COM alone.
HRESULT CreateFilterInstance(ComPtr<IBaseFilter>& filter, REFCLSID clsid);
HRESULT CreateDmoWrapperFilter(ComPtr<IBaseFilter>& filter, REFCLSID dmo, REFGUID category);

/// CreateComponentFilter, then AddFilter. Without a name the filter gets its own, else its module's, else one made
/// from its address.
HRESULT GraphAddFilterByClsid(IFilterGraph2* graph, REFGUID id, const wchar_t* name, ComPtr<IBaseFilter>& filter);

/// Has a source filter open a file.
HRESULT LoadSourceFile(IBaseFilter* filter, const std::wstring& path);

/// Empty when the filter reports none.
std::wstring FilterNameOf(IBaseFilter* filter);
/// GUID_NULL for no filter and for one that does not tell.
CLSID ClassIdOf(IBaseFilter* filter);

inline constexpr HRESULT kInAnotherGraph = 2;

/// S_OK, S_FALSE when the filter is in no graph, or kInAnotherGraph.
HRESULT IsFilterInGraph(IFilterGraph2* graph, IBaseFilter* filter);

/// The index-th filter that has outputs but no input; S_FALSE when there is none. Either result may be left out.
HRESULT FindSourceFilter(IFilterGraph2* graph, ComPtr<IBaseFilter>* filter, uint32_t index, CLSID* clsid);
/// Likewise, the filter that parses that source's file: the one behind a plain file reader, else the source itself.
HRESULT FindDemultiplexer(IFilterGraph2* graph, ComPtr<IBaseFilter>* filter, uint32_t index, CLSID* clsid);

/// Whether the filter's only output carries DV with its sound interleaved, which takes the DV splitter to separate.
bool NeedsDvSplitter(IBaseFilter* splitter);
/// Whether each output pin offers a media type. Wine's AVI Splitter, built on GStreamer, shows a pin that offers none
/// for a stream that it cannot describe (MPEG-4, H.264 or Motion JPEG video): it cannot deliver that stream. It offers
/// Cinepak video, but cannot take that type back when the graph pauses, and Wine 8 then ends the process; so the
/// system's AVI Splitter counts as not describing Cinepak, which the general splitter reads.
bool DescribesAllStreams(IBaseFilter* splitter);
