#pragma once

#include "Qelvo2/engine/graph/Filters.h"
#include "platform/support/Lock.h"

/// Filters that are taken out of a graph again, singly or all together.
class LockedFilterList {
public:
    HRESULT Add(IBaseFilter* filter);
    uint32_t GetCount() const;
    /// S_OK, or the reason why not.
    HRESULT IsInputPinConnected(uint32_t entry, uint32_t pinIndex) const;
    /// Also removes the filter from the graph, if that is where it is.
    HRESULT Remove(IFilterGraph2* graph, uint32_t entry);
    HRESULT RemoveAllFromGraph(IFilterGraph2* graph);
    void Clear();

private:
    mutable CriticalSection m_lock;
    FilterList m_filters;
};
