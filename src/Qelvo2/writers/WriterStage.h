#pragma once

#include "Qelvo2/engine/graph/BaseObject.h"

/// The base of writers, encoder chains and preview renderers: a stage that puts filters into the root's graph.
/// Without a graph its operations fail with E_POINTER.
class CWriterStage : public CZAR9DSBaseObject {
public:
    using CZAR9DSBaseObject::CZAR9DSBaseObject;

protected:
    IFilterGraph2* FilterGraph() const;

    /// By component ID or class ID. A failure leaves `filter` empty.
    HRESULT CreateFilter(ComPtr<IBaseFilter>& filter, REFGUID id, const wchar_t* name) const;
    HRESULT AddFilter(IBaseFilter* filter, const wchar_t* name) const;
    /// Takes the filter out of the graph, if it is there.
    void RemoveFilter(IBaseFilter* filter) const;
    /// Also lets go of it.
    void DiscardFilter(ComPtr<IBaseFilter>& filter) const;

    mutable CriticalSection m_lock; ///< A writer's comes before that of its chains and renderers.
};
