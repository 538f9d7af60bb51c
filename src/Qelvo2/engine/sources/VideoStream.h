#pragma once

#include "Qelvo2/engine/sources/BaseStream.h"

struct PictureGeometry;

/// Behind the decoder come a frame-rate corrector, a deinterlacer and a video processor, each only where it is needed.
class CZAR9BESourceVideoStream final : public CZAR9BE1SourceBaseStream {
public:
    CZAR9BESourceVideoStream(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

private:
    HRESULT ConnectDecoder(IPin* pin, IBaseFilter* decoder, REFCLSID clsid) override;
    HRESULT Convert(ChainEnd& end, const StreamRequest& request) override;

    /// One attempt, starting from the decoded pin and one of its types.
    HRESULT BuildVideoChain(ChainEnd& end, const StreamRequest& request);
    HRESULT CorrectFrameRate(ChainEnd& end, double wantedRate);
    HRESULT Deinterlace(ChainEnd& end);
    HRESULT Process(ChainEnd& end, const PictureGeometry& source, const StreamRequest& request);
    /// Connects the filter with any type that the end offers, and moves the end behind it.
    HRESULT Extend(ChainEnd& end, IBaseFilter* filter);
    void RemoveFilters();

    ComPtr<IBaseFilter> m_corrector;
    ComPtr<IBaseFilter> m_deinterlacer;
    ComPtr<IBaseFilter> m_processor;
};
