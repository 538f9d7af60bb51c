#pragma once

#include "platform/DirectShow.h"
#include "platform/support/ComPtr.h"

#include <string>

/// One filter graph with the interfaces that the engine needs of it. If it could not be created, the getters give null
/// and the operations E_POINTER. One thread uses it at a time, except for Stop.
class CQelvoBaseManager {
public:
    /// Also masks the calling thread's floating-point exceptions, as filters expect.
    explicit CQelvoBaseManager(std::wstring name, HRESULT* result = nullptr);
    CQelvoBaseManager(const CQelvoBaseManager&) = delete;
    virtual ~CQelvoBaseManager();

    HRESULT CreateGraph();
    /// Empties the graph and lets go of it.
    void ReleaseAll();
    /// Stops the graph and removes every filter that will go.
    HRESULT ClearGraph();
    /// Any thread may call this.
    HRESULT Stop();

    const std::wstring& GetName() const { return m_name; }
    IFilterGraph2* GetFilterGraph2() const { return m_graph.Get(); }
    IMediaControl* GetMediaControl() const { return m_control.Get(); }
    IMediaEventEx* GetMediaEventEx() const { return m_events.Get(); }
    IMediaSeeking* GetMediaSeeking() const { return m_seeking.Get(); }

    // These are obtained on first use.
    ICaptureGraphBuilder2* GetCaptureGraphBuilder();
    IVideoWindow* GetVideoWindow();
    IGraphConfig* GetGraphConfig();

    /// Creates the filter of a component ID or class ID and adds it; see GraphAddFilterByClsid.
    HRESULT AddFilterByClsid(ComPtr<IBaseFilter>& filter, REFGUID id, const wchar_t* name = nullptr);
    /// Without a name the filter keeps its own.
    HRESULT AddFilter(IBaseFilter* filter, const wchar_t* name = nullptr);
    HRESULT RemoveFilter(IBaseFilter* filter);
    HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type);

private:
    const std::wstring m_name;
    ComPtr<IFilterGraph2> m_graph;
    ComPtr<IMediaControl> m_control;
    ComPtr<IMediaEventEx> m_events;
    ComPtr<IMediaSeeking> m_seeking;
    ComPtr<ICaptureGraphBuilder2> m_captureBuilder;
    ComPtr<IVideoWindow> m_videoWindow;
    ComPtr<IGraphConfig> m_config;
};

class CQelvoGraph final : public CQelvoBaseManager {
public:
    using CQelvoBaseManager::CQelvoBaseManager;
};
