/*
 * Searches depth first for a chain of filters that leads on from an output pin. Extend offers the
 * pin to one filter after another and hands a filter that connects to a continuation, which calls
 * Connect or Render again for that filter's own outputs. When the continuation returns false,
 * TryFilter undoes the connection and TryNewFilter removes the filter, so the search backs out
 * step by step.
 */
#include "platform/posix/graph/PathFinder.h"

#include "platform/support/Owned.h"

#include <algorithm>

namespace {

constexpr size_t kMostNewFilters = 4;

std::vector<ComPtr<IMoniker>> RegisteredFiltersFor(IPin& output)
{
    // Major type and subtype alternate in one flat list: three media types make six GUIDs, passed
    // with a count of three.
    std::vector<GUID> types;
    for (const CMediaType& type : TypesOf(output))
        types.insert(types.end(), {type.majortype, type.subtype});

    ComPtr<IFilterMapper2> mapper;
    ComPtr<IEnumMoniker> monikers;
    if (FAILED(CreateComInstance(CLSID_FilterMapper2, mapper)) ||
        FAILED(mapper->EnumMatchingFilters(monikers.Put(), 0, FALSE, MERIT_DO_NOT_USE + 1, TRUE, types.size() / 2,
                                           types.data(), nullptr, nullptr, FALSE, FALSE, 0, nullptr, nullptr, nullptr)))
        return {};
    return ItemsOf<IMoniker>(*monikers);
}

std::wstring FriendlyNameOf(IMoniker& moniker)
{
    VARIANT name{};
    const ScopeExit clear([&] { VariantClear(&name); });
    ComPtr<IPropertyBag> properties;
    const bool found = SUCCEEDED(moniker.BindToStorage(nullptr, nullptr, IID_IPropertyBag, properties.PutVoid())) &&
                       SUCCEEDED(properties->Read(L"FriendlyName", &name, nullptr));
    return found ? name.bstrVal : L"";
}

} // namespace

bool PathFinder::Connect(IPin& output, IPin& input)
{
    return SUCCEEDED(m_graph.ConnectDirect(&output, &input, nullptr)) || Extend(output, [&](IBaseFilter& filter) {
               return std::ranges::any_of(FreePinsOf(filter, PINDIR_OUTPUT),
                                          [&](const ComPtr<IPin>& next) { return Connect(*next, input); });
           });
}

HRESULT PathFinder::Render(IPin& output)
{
    // Stands when no filter accepts the pin, since the continuation then never runs. A partial
    // render counts as success and ends the search.
    HRESULT result = VFW_E_CANNOT_RENDER;
    Extend(output, [&](IBaseFilter& filter) { return SUCCEEDED(result = RenderOutputs(filter)); });
    return result;
}

HRESULT PathFinder::RenderOutputs(IBaseFilter& filter)
{
    // A filter without free outputs, such as a renderer, leaves this true, and the resulting S_OK
    // ends the recursion.
    bool all = true;
    bool any = false;
    for (const ComPtr<IPin>& output : FreePinsOf(filter, PINDIR_OUTPUT)) {
        const HRESULT result = Render(*output);
        all = all && result == S_OK;
        any = any || SUCCEEDED(result);
    }
    RETURN_HR_IF(S_OK, all);
    return any ? VFW_S_PARTIAL_RENDER : VFW_E_CANNOT_RENDER;
}

bool PathFinder::Extend(IPin& output, const Continuation& next)
{
    if (std::ranges::any_of(FiltersOf(m_graph), [&](auto& filter) { return TryFilter(output, *filter, next); }))
        return true;
    // The limit bounds the new filters on the current path, not how many are tried; filters
    // already in the graph do not count.
    return m_added.size() < kMostNewFilters && std::ranges::any_of(RegisteredFiltersFor(output), [&](auto& moniker) {
               return TryNewFilter(output, *moniker, next);
           });
}

bool PathFinder::TryNewFilter(IPin& output, IMoniker& moniker, const Continuation& next)
{
    const std::wstring name = FriendlyNameOf(moniker);
    ComPtr<IBaseFilter> filter;
    // The name is checked before the filter is created. Without this, a filter whose output suits
    // its own input could be chained to itself.
    if (std::ranges::count(m_added, name) > 0 ||
        FAILED(moniker.BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid())) ||
        FAILED(m_graph.AddFilter(filter.Get(), name.c_str())))
        return false;

    m_added.push_back(name);
    const bool leadsOn = TryFilter(output, *filter, next);
    m_added.pop_back();
    if (!leadsOn)
        m_graph.RemoveFilter(filter.Get());
    return leadsOn;
}

bool PathFinder::TryFilter(IPin& output, IBaseFilter& filter, const Continuation& next)
{
    for (const ComPtr<IPin>& input : FreePinsOf(filter, PINDIR_INPUT)) {
        if (FAILED(m_graph.ConnectDirect(&output, input.Get(), nullptr)))
            continue;
        if (next(filter))
            return true;
        // The output must be free again before the next input is tried.
        DisconnectBothEnds(output);
    }
    return false;
}
