/*
 * Builds one DirectShow filter graph and keeps it through several interfaces of the same object.
 * CreateGraph drops any earlier graph, then queries a fresh one for control, events and seeking.
 * The window, configuration and capture builder are fetched only when first asked for, and then
 * kept. m_graph is the pointer that the filter and pin operations work on.
 */
#include "Qelvo2/engine/graph/GraphManager.h"

#include "Qelvo2/engine/graph/Filters.h"
#include "platform/support/FloatingPoint.h"

CQelvoBaseManager::CQelvoBaseManager(std::wstring name, HRESULT* result) : m_name(std::move(name))
{
    MaskFloatingPointExceptions();
    const HRESULT created = CreateGraph();
    // The object is constructed even when the graph is not, and the failure reaches the caller
    // only through result.
    if (result)
        *result = created;
}

CQelvoBaseManager::~CQelvoBaseManager()
{
    ReleaseAll();
}

HRESULT CQelvoBaseManager::CreateGraph()
{
    ReleaseAll();
    ComPtr<IGraphBuilder> builder;
    RETURN_IF_FAILED(CreateComInstance(CLSID_FilterGraph, builder));
    RETURN_IF_FAILED(builder.As(m_control));
    RETURN_IF_FAILED(builder.As(m_events));
    RETURN_IF_FAILED(builder.As(m_seeking));
    // m_graph is set last, so it stays null when an earlier query fails, and the operations that
    // test it refuse.
    return builder.As(m_graph);
}

void CQelvoBaseManager::ReleaseAll()
{
    // This comes before the resets, because it needs m_graph and may fetch m_config from it.
    ClearGraph();
    m_control.Reset();
    m_seeking.Reset();
    m_events.Reset();
    m_videoWindow.Reset();
    m_config.Reset();
    m_captureBuilder.Reset();
    m_graph.Reset();
}

HRESULT CQelvoBaseManager::ClearGraph()
try {
    RETURN_IF_NULL(m_graph);
    Stop();
    IGraphConfig* const config = GetGraphConfig();
    // The results of Stop and RemoveFilter are not passed on, so one filter that refuses does not
    // keep the others in.
    for (const auto& filter : FiltersOf(*m_graph)) {
        // Not every graph manager implements RemoveFilterEx.
        if (!config || FAILED(config->RemoveFilterEx(filter.Get(), 0)))
            m_graph->RemoveFilter(filter.Get());
    }
    return S_OK;
}
CATCH_RETURN()

HRESULT CQelvoBaseManager::Stop()
{
    RETURN_IF_NULL(m_graph);
    return StopGraph(*m_graph);
}

ICaptureGraphBuilder2* CQelvoBaseManager::GetCaptureGraphBuilder()
{
    // A builder that will not take the graph is dropped, so the next call tries again instead of
    // handing out one without a graph.
    if (m_graph && !m_captureBuilder && SUCCEEDED(CreateComInstance(CLSID_CaptureGraphBuilder2, m_captureBuilder)) &&
        FAILED(m_captureBuilder->SetFiltergraph(m_graph.Get())))
        m_captureBuilder.Reset();
    return m_captureBuilder.Get();
}

IVideoWindow* CQelvoBaseManager::GetVideoWindow()
{
    if (!m_videoWindow)
        m_graph.As(m_videoWindow);
    return m_videoWindow.Get();
}

IGraphConfig* CQelvoBaseManager::GetGraphConfig()
{
    if (!m_config)
        m_graph.As(m_config);
    return m_config.Get();
}

HRESULT CQelvoBaseManager::AddFilterByClsid(ComPtr<IBaseFilter>& filter, REFGUID id, const wchar_t* name)
{
    return GraphAddFilterByClsid(m_graph.Get(), id, name, filter);
}

HRESULT CQelvoBaseManager::AddFilter(IBaseFilter* filter, const wchar_t* name)
{
    RETURN_IF_NULL(m_graph, filter);
    // A local string, because the pointer from c_str() must stay valid during the AddFilter call.
    const std::wstring own = name ? L"" : FilterNameOf(filter);
    // An empty name is a name too, which a second filter could only have changed.
    return m_graph->AddFilter(filter, name ? name : own.empty() ? nullptr : own.c_str());
}

HRESULT CQelvoBaseManager::RemoveFilter(IBaseFilter* filter)
{
    RETURN_IF_NULL(m_graph, filter);
    return m_graph->RemoveFilter(filter);
}

HRESULT CQelvoBaseManager::ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type)
{
    RETURN_IF_NULL(m_graph);
    return m_graph->ConnectDirect(output, input, type);
}
