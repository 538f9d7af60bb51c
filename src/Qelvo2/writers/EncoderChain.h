#pragma once

#include "Qelvo2/engine/graph/MediaType.h"
#include "Qelvo2/writers/WriterStage.h"

/// What the video and the audio stream of a writer share: the filter between a source pin and the muxer, if any.
class CEncoderChain : public CWriterStage {
public:
    using CWriterStage::CWriterStage;
    ~CEncoderChain() override { DiscardEncoder(); }

    /// The pin that feeds the muxer: the encoder's output, or the source pin where the chain has no encoder by design.
    HRESULT GetOutputPin(ComPtr<IPin>& pin) const;

protected:
    /// Whether the selected settings call for no encoder filter.
    virtual bool PassesThrough() const = 0;

    bool IsConnected() const { return m_inputType.OrNull() != nullptr; }
    HRESULT ConnectEncoder(IPin* source, const AM_MEDIA_TYPE* type);
    void DiscardEncoder();

    ComPtr<IBaseFilter> m_encoder;
    ComPtr<IPin> m_passThroughPin;

private:
    CQVMediaType m_inputType;
};
