#pragma once

#include "Qelvo2/writers/WriterStage.h"

/// The sound of a preview: the system's audio renderer, behind a transform when it is to play faster.
class CQelvoBaseAudioRenderer : public CWriterStage {
public:
    explicit CQelvoBaseAudioRenderer(CZAR9DSBaseObject* parent, double rate = 1.0);

    /// Makes the filters that are missing and puts them into the graph.
    HRESULT Reinit();
    /// Renders the pin in place of any other.
    HRESULT Connect(IPin* source);

private:
    HRESULT CreateRenderer();
    HRESULT ConnectDirectly(IPin* source, IPin* rendererInput);
    HRESULT ConnectThroughTransform(IPin* source, IPin* rendererInput);
    HRESULT FreeInput(IPin* input, IPin* wantedPeer);
    HRESULT TracePin(HRESULT result, const char* pin) const;
    HRESULT TraceConnection(HRESULT result) const;

    const double m_rate;
    ComPtr<IBaseFilter> m_renderer;
    ComPtr<IBaseFilter> m_transform;
};
