/*
 * Keeps filters in a list under one lock and takes them out of a graph that the caller passes in.
 * Entries are addressed by position, so a removal shifts those behind it, and an index found
 * earlier may then mean another filter.
 */
#include "Qelvo2/engine/graph/LockedFilterList.h"

#include "Qelvo2/engine/graph/Pins.h"

HRESULT LockedFilterList::Add(IBaseFilter* filter)
{
    RETURN_IF_NULL(filter);
    const AutoLock lock(m_lock);
    m_filters.emplace_back(filter);
    return S_OK;
}

uint32_t LockedFilterList::GetCount() const
{
    const AutoLock lock(m_lock);
    return uint32_t(m_filters.size());
}

HRESULT LockedFilterList::IsInputPinConnected(uint32_t entry, uint32_t pinIndex) const
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_INVALIDARG, entry >= m_filters.size());
    ComPtr<IPin> input;
    RETURN_IF_FAILED(GetInputPin(m_filters[entry].Get(), pinIndex, input));
    return IsPinConnected(input.Get()) ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT LockedFilterList::Remove(IFilterGraph2* graph, uint32_t entry)
{
    RETURN_IF_NULL(graph);
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_INVALIDARG, entry >= m_filters.size());
    // A filter that is not in this graph is only dropped from the list. The result of RemoveFilter
    // does not matter either: the entry goes.
    if (IsFilterInGraph(graph, m_filters[entry].Get()) == S_OK)
        graph->RemoveFilter(m_filters[entry].Get());
    m_filters.erase(m_filters.begin() + entry);
    return S_OK;
}

HRESULT LockedFilterList::RemoveAllFromGraph(IFilterGraph2* graph)
{
    RETURN_IF_NULL(graph);
    const AutoLock lock(m_lock);
    for (const auto& filter : m_filters)
        graph->RemoveFilter(filter.Get());
    // Clear takes m_lock again, so the lock must let its holder re-enter.
    Clear();
    return S_OK;
}

void LockedFilterList::Clear()
{
    const AutoLock lock(m_lock);
    m_filters.clear();
}
