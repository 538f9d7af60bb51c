// The interfaces of the filter graph manager and the capture-graph builder.
#pragma once

#include "platform/posix/api/Reserved.h"
#include "platform/posix/api/Streaming.h"

ZAR9_INTERFACE_ID(IEnumFilters, "{56A86893-0AD4-11CE-B03A-0020AF0BA770}")
struct IEnumFilters : IUnknown {
    virtual HRESULT Next(ULONG count, IBaseFilter** filters, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFilters** copy) = 0;
};

ZAR9_INTERFACE_ID(IFilterGraph, "{56A8689F-0AD4-11CE-B03A-0020AF0BA770}")
struct IFilterGraph : IUnknown {
    virtual HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) = 0;
    virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
    virtual HRESULT EnumFilters(IEnumFilters** filters) = 0;
    virtual HRESULT FindFilterByName(LPCWSTR name, IBaseFilter** filter) = 0;
    virtual HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT Reconnect(IPin* pin) = 0;
    virtual HRESULT Disconnect(IPin* pin) = 0;
    ZAR9_RESERVED(10)
};

ZAR9_INTERFACE_ID(IGraphBuilder, "{56A868A9-0AD4-11CE-B03A-0020AF0BA770}")
struct IGraphBuilder : IFilterGraph {
    virtual HRESULT Connect(IPin* output, IPin* input) = 0;
    virtual HRESULT Render(IPin* output) = 0;
    virtual HRESULT RenderFile(LPCWSTR path, LPCWSTR playList) = 0;
    virtual HRESULT AddSourceFilter(LPCWSTR path, LPCWSTR name, IBaseFilter** filter) = 0;
    ZAR9_RESERVED(15)
    ZAR9_RESERVED(16)
    ZAR9_RESERVED(17)
};

ZAR9_INTERFACE_ID(IFilterGraph2, "{36B73882-C2C8-11CF-8B46-00805F6CEF60}")
struct IFilterGraph2 : IGraphBuilder {
    ZAR9_RESERVED(18)
    ZAR9_RESERVED(19)
    ZAR9_RESERVED(20)
};

ZAR9_INTERFACE_ID(IGraphConfig, "{03A1EB8E-32BF-4245-8502-114D08A9CB88}")
struct IGraphConfig : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
    ZAR9_RESERVED(7)
    ZAR9_RESERVED(8)
    ZAR9_RESERVED(9)
    ZAR9_RESERVED(10)
    ZAR9_RESERVED(11)
    virtual HRESULT RemoveFilterEx(IBaseFilter* filter, DWORD flags) = 0;
};

using OAFilterState = LONG;
using OAHWND = LONG_PTR;
using REFTIME = double; ///< In seconds.

/// The four slots of IDispatch, through which nothing calls the graph.
struct ReservedDispatch : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
};

ZAR9_INTERFACE_ID(IMediaControl, "{56A868B1-0AD4-11CE-B03A-0020AF0BA770}")
struct IMediaControl : ReservedDispatch {
    virtual HRESULT Run() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT GetState(LONG timeout, OAFilterState* state) = 0;
};

ZAR9_INTERFACE_ID(IMediaEvent, "{56A868B6-0AD4-11CE-B03A-0020AF0BA770}")
struct IMediaEvent : ReservedDispatch {
    ZAR9_RESERVED(7)
    virtual HRESULT GetEvent(LONG* code, LONG_PTR* first, LONG_PTR* second, LONG timeout) = 0;
    virtual HRESULT WaitForCompletion(LONG timeout, LONG* code) = 0;
    ZAR9_RESERVED(10)
    ZAR9_RESERVED(11)
    virtual HRESULT FreeEventParams(LONG code, LONG_PTR first, LONG_PTR second) = 0;
};

ZAR9_INTERFACE_ID(IMediaEventEx, "{56A868C0-0AD4-11CE-B03A-0020AF0BA770}")
struct IMediaEventEx : IMediaEvent {
    ZAR9_RESERVED(13)
    ZAR9_RESERVED(14)
    ZAR9_RESERVED(15)
};

ZAR9_INTERFACE_ID(IMediaEventSink, "{56A868A2-0AD4-11CE-B03A-0020AF0BA770}")
struct IMediaEventSink : IUnknown {
    virtual HRESULT Notify(LONG code, LONG_PTR first, LONG_PTR second) = 0;
};

ZAR9_INTERFACE_ID(IMediaPosition, "{56A868B2-0AD4-11CE-B03A-0020AF0BA770}")
struct IMediaPosition : ReservedDispatch {
    virtual HRESULT get_Duration(REFTIME* duration) = 0;
};

/// Never offered here: there are no windows.
ZAR9_INTERFACE_ID(IVideoWindow, "{56A868B4-0AD4-11CE-B03A-0020AF0BA770}")
struct IVideoWindow : ReservedDispatch {
    virtual HRESULT put_Caption(BSTR caption) = 0;
    ZAR9_RESERVED(8)
    virtual HRESULT put_WindowStyle(LONG style) = 0;
    ZAR9_RESERVED(10)
    ZAR9_RESERVED(11)
    ZAR9_RESERVED(12)
    virtual HRESULT put_AutoShow(LONG show) = 0;
    ZAR9_RESERVED(14)
    ZAR9_RESERVED(15)
    ZAR9_RESERVED(16)
    ZAR9_RESERVED(17)
    ZAR9_RESERVED(18)
    virtual HRESULT put_Visible(LONG visible) = 0;
    ZAR9_RESERVED(20)
    ZAR9_RESERVED(21)
    ZAR9_RESERVED(22)
    ZAR9_RESERVED(23)
    ZAR9_RESERVED(24)
    ZAR9_RESERVED(25)
    ZAR9_RESERVED(26)
    ZAR9_RESERVED(27)
    ZAR9_RESERVED(28)
    virtual HRESULT put_Owner(OAHWND owner) = 0;
    ZAR9_RESERVED(30)
    virtual HRESULT put_MessageDrain(OAHWND drain) = 0;
    ZAR9_RESERVED(32)
    ZAR9_RESERVED(33)
    ZAR9_RESERVED(34)
    ZAR9_RESERVED(35)
    ZAR9_RESERVED(36)
    ZAR9_RESERVED(37)
    ZAR9_RESERVED(38)
    virtual HRESULT SetWindowPosition(LONG left, LONG top, LONG width, LONG height) = 0;
};

ZAR9_INTERFACE_ID(ICaptureGraphBuilder2, "{93E5A4E0-2D50-11D2-ABFA-00A0C9C6E38D}")
struct ICaptureGraphBuilder2 : IUnknown {
    virtual HRESULT SetFiltergraph(IGraphBuilder* graph) = 0;
    virtual HRESULT GetFiltergraph(IGraphBuilder** graph) = 0;
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
    virtual HRESULT RenderStream(const GUID* category, const GUID* majorType, IUnknown* source,
                                 IBaseFilter* intermediate, IBaseFilter* sink) = 0;
};
