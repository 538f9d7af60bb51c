/*
 * Gives the stages of a graph their shared means of creating, adding and removing filters, looking
 * up the graph anew on each call.
 */
#include "Qelvo2/writers/WriterStage.h"

#include "Qelvo2/engine/graph/Filters.h"

IFilterGraph2* CWriterStage::FilterGraph() const
{
    const auto graph = GetGraph();
    return graph ? graph->GetFilterGraph2() : nullptr;
}

HRESULT CWriterStage::CreateFilter(ComPtr<IBaseFilter>& filter, REFGUID id, const wchar_t* name) const
{
    const HRESULT result = GraphAddFilterByClsid(FilterGraph(), id, name, filter);
    // Callers test the pointer to decide whether a filter still has to be made, so a failure must
    // not leave one in it.
    if (FAILED(result))
        filter.Reset();
    return result;
}

HRESULT CWriterStage::AddFilter(IBaseFilter* filter, const wchar_t* name) const
{
    const auto graph = GetGraph();
    return graph ? graph->AddFilter(filter, name) : E_POINTER;
}

void CWriterStage::RemoveFilter(IBaseFilter* filter) const
{
    if (IsFilterInGraph(FilterGraph(), filter) == S_OK)
        FilterGraph()->RemoveFilter(filter);
}

void CWriterStage::DiscardFilter(ComPtr<IBaseFilter>& filter) const
{
    // Removal comes first because it needs the pointer that Reset clears.
    RemoveFilter(filter.Get());
    filter.Reset();
}
