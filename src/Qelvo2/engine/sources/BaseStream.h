#pragma once

#include "Qelvo2/engine/graph/BaseObject.h"
#include "Qelvo2/engine/graph/StreamRequest.h"

class CZAR9DSBCDecodersManager;

/// One output pin of a splitter, made ready for the rest of the graph.
class IZAR9BE1SourceStream {
public:
    /// Puts behind the source pin what it takes to meet the request, and gives the end of that chain. A request
    /// without a target type gets the source pin itself.
    virtual HRESULT Connect(ComPtr<IPin>& finalPin, CQVMediaType& finalType, IPin* sourcePin,
                            const StreamRequest& request) = 0;
    /// S_FALSE when the stream has none.
    virtual HRESULT GetDecoderFilter(ComPtr<IBaseFilter>& decoder) const = 0;
    /// See ConfigureAc3Decoder.
    virtual HRESULT ConfigureDecoder(IBaseFilter* decoder) = 0;

protected:
    ~IZAR9BE1SourceStream() = default;
};

/// Finds and connects the decoder, and leaves the conversion of its output to the video or audio stream.
class CZAR9BE1SourceBaseStream : public IZAR9BE1SourceStream, public CZAR9DSBaseObject {
public:
    HRESULT Connect(ComPtr<IPin>& finalPin, CQVMediaType& finalType, IPin* sourcePin,
                    const StreamRequest& request) final;
    HRESULT GetDecoderFilter(ComPtr<IBaseFilter>& decoder) const final;
    HRESULT ConfigureDecoder(IBaseFilter* decoder) final;

protected:
    CZAR9BE1SourceBaseStream(const wchar_t* name, CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

    /// The end of a chain that is being built.
    struct ChainEnd {
        ComPtr<IPin> pin;
        CQVMediaType type;
    };

    /// Configures the decoder, which is in the graph, and connects the pin to it.
    virtual HRESULT ConnectDecoder(IPin* pin, IBaseFilter* decoder, REFCLSID clsid) = 0;
    /// Whether what the pin offers uncompressed goes on without a decoder.
    virtual bool TakesUndecoded(IPin*) const { return true; }
    /// Builds on the decoded pin until the end offers the request's target type.
    virtual HRESULT Convert(ChainEnd& end, const StreamRequest& request) = 0;

    IFilterGraph2* GetFilterGraph() const { return GetGraph()->GetFilterGraph2(); }

private:
    HRESULT Decode(ComPtr<IPin>& pin, REFGUID majorType);

    CZAR9DSBCDecodersManager& m_decoders;
    ComPtr<IBaseFilter> m_decoder;
};
