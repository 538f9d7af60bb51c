#include "platform/filterbase/Topology.h"

#include <algorithm>

FilterList FiltersOf(IFilterGraph& graph)
{
    ComPtr<IEnumFilters> filters;
    return SUCCEEDED(graph.EnumFilters(filters.Put())) ? ItemsOf<IBaseFilter>(*filters) : FilterList();
}

PinList PinsOf(IBaseFilter& filter)
{
    ComPtr<IEnumPins> pins;
    return SUCCEEDED(filter.EnumPins(pins.Put())) ? ItemsOf<IPin>(*pins) : PinList();
}

PinList PinsOf(IBaseFilter& filter, PIN_DIRECTION direction)
{
    PinList pins = PinsOf(filter);
    std::erase_if(pins, [&](const ComPtr<IPin>& pin) { return DirectionOf(*pin) != direction; });
    return pins;
}

PinList FreePinsOf(IBaseFilter& filter, PIN_DIRECTION direction)
{
    PinList pins = PinsOf(filter, direction);
    std::erase_if(pins, [](const ComPtr<IPin>& pin) { return bool(PeerOf(*pin)); });
    return pins;
}

std::optional<PIN_DIRECTION> DirectionOf(IPin& pin)
{
    PIN_DIRECTION direction{};
    return SUCCEEDED(pin.QueryDirection(&direction)) ? std::optional(direction) : std::nullopt;
}

ComPtr<IFilterGraph> GraphOf(IBaseFilter& filter)
{
    FILTER_INFO info{};
    return SUCCEEDED(filter.QueryFilterInfo(&info)) ? ComPtr<IFilterGraph>::Adopt(info.pGraph) : nullptr;
}

ComPtr<IBaseFilter> FilterOf(IPin& pin)
{
    PIN_INFO info{};
    return SUCCEEDED(pin.QueryPinInfo(&info)) ? ComPtr<IBaseFilter>::Adopt(info.pFilter) : nullptr;
}

ComPtr<IPin> PeerOf(IPin& pin)
{
    ComPtr<IPin> peer;
    pin.ConnectedTo(peer.Put());
    return peer;
}

MediaTypes TypesOf(IPin& pin)
{
    MediaTypes types;
    ComPtr<IEnumMediaTypes> offered;
    if (SUCCEEDED(pin.EnumMediaTypes(offered.Put()))) {
        for (AM_MEDIA_TYPE* type = nullptr; offered->Next(1, &type, nullptr) == S_OK;)
            types.push_back(CMediaType::Adopt(type));
    }
    return types;
}

HRESULT DisconnectBothEnds(IPin& pin)
{
    const ComPtr<IPin> peer = PeerOf(pin);
    RETURN_HR_IF(S_FALSE, !peer);
    RETURN_IF_FAILED(peer->Disconnect());
    return pin.Disconnect();
}

HRESULT NextEvent(IMediaEvent& events, std::chrono::steady_clock::time_point deadline, GraphEvent& event)
{
    using std::chrono::milliseconds;
    for (;;) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
        const LONG timeout = LONG(std::clamp<int64_t>(left.count(), 0, INT32_MAX));
        const HRESULT result = events.GetEvent(&event.code, &event.first, &event.second, timeout);
        if (result == E_ABORT && left > milliseconds::zero())
            continue;
        RETURN_IF_FAILED(result);
        events.FreeEventParams(event.code, event.first, event.second);
        return S_OK;
    }
}

HRESULT StopGraph(IFilterGraph& graph)
{
    ComPtr<IMediaControl> control;
    RETURN_IF_FAILED(Query(&graph, control));
    const HRESULT stopped = control->Stop();
    for (const ComPtr<IBaseFilter>& filter : FiltersOf(graph)) {
        FILTER_STATE state = State_Stopped;
        if (SUCCEEDED(filter->GetState(0, &state)) && state != State_Stopped)
            filter->Stop();
    }
    return stopped;
}
