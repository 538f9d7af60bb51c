#pragma once

#include "Qelvo2/engine/sources/BaseStream.h"

/// Behind the decoder, which must deliver PCM of one or two channels, always comes the audio transformation filter.
class CZAR9BESourceAudioStream final : public CZAR9BE1SourceBaseStream {
public:
    CZAR9BESourceAudioStream(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

private:
    HRESULT ConnectDecoder(IPin* pin, IBaseFilter* decoder, REFCLSID clsid) override;
    /// PCM of more than two channels, as Windows' WAVE Parser hands out that of a 5.1 file, is mixed down by the
    /// general decoder, since the rest of the chain takes one or two.
    bool TakesUndecoded(IPin* pin) const override;
    HRESULT Convert(ChainEnd& end, const StreamRequest& request) override;

    HRESULT ReadDecodedType(ChainEnd& end);
    HRESULT AppendTransformation(ChainEnd& end, const CQVMediaType& target);

    ComPtr<IBaseFilter> m_transformation;
};
