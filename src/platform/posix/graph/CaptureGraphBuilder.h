#pragma once

#include "platform/DirectShow.h"

class CCaptureGraphBuilder : public Implements<CUnknown, ICaptureGraphBuilder2> {
public:
    using Implements::Implements;

    STDMETHODIMP SetFiltergraph(IGraphBuilder* graph) override;
    STDMETHODIMP GetFiltergraph(IGraphBuilder** graph) override;

    /// `source` is an output pin, or a filter whose first free output is meant. Knows no pin categories.
    STDMETHODIMP RenderStream(const GUID* category, const GUID* majorType, IUnknown* source, IBaseFilter* intermediate,
                              IBaseFilter* sink) override;

private:
    HRESULT ConnectToFilter(IPin& output, IBaseFilter& filter);

    ComPtr<IGraphBuilder> m_graph;
};
