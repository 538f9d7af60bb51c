// Looking at anyone's graphs, filters and pins. What cannot be read comes back empty.
#pragma once

#include "platform/filterbase/MediaType.h"

#include <chrono>
#include <optional>

using FilterList = std::vector<ComPtr<IBaseFilter>>;
using PinList = std::vector<ComPtr<IPin>>;

FilterList FiltersOf(IFilterGraph& graph);
PinList PinsOf(IBaseFilter& filter);
PinList PinsOf(IBaseFilter& filter, PIN_DIRECTION direction);
PinList FreePinsOf(IBaseFilter& filter, PIN_DIRECTION direction);

std::optional<PIN_DIRECTION> DirectionOf(IPin& pin);
ComPtr<IFilterGraph> GraphOf(IBaseFilter& filter);
ComPtr<IBaseFilter> FilterOf(IPin& pin);
ComPtr<IPin> PeerOf(IPin& pin);

/// The types that the pin offers.
MediaTypes TypesOf(IPin& pin);

/// What is left in an enumerator of interface pointers.
template <class Item, class Enumerator>
std::vector<ComPtr<Item>> ItemsOf(Enumerator& enumerator)
{
    std::vector<ComPtr<Item>> items;
    for (ComPtr<Item> item; enumerator.Next(1, item.Put(), nullptr) == S_OK;)
        items.push_back(item);
    return items;
}

/// S_FALSE for a pin that is not connected.
HRESULT DisconnectBothEnds(IPin& pin);

/// Stops the graph, and then every filter that it left running or paused. Wine's graph manager takes itself for
/// stopped after a start that failed part of the way, and leaves the filters that it had paused as they were; their
/// pins could then never be disconnected.
HRESULT StopGraph(IFilterGraph& graph);

/// An event of a graph. Its parameters have been freed, so they are good only as numbers.
struct GraphEvent {
    LONG code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
};

/// The graph's next event, waited for up to the deadline; E_ABORT when none has come by then. Wine's graph manager
/// can give up at once, when its queue has just been emptied, and such a wait goes on.
HRESULT NextEvent(IMediaEvent& events, std::chrono::steady_clock::time_point deadline, GraphEvent& event);
