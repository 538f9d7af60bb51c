#pragma once

#include "Qelvo2/engine/sources/DiscSource.h"

/// A title or chapter of a DVD. The splitter's class ID names the filter that reads the disc.
class CZAR9BE1SourceDVD final : public CDiscSource {
public:
    CZAR9BE1SourceDVD(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

    HRESULT PrepareNextPass() override;

private:
    HRESULT OpenDisc() override;
    /// Feeds the first requested subpicture to the video decoder, which blends it in. S_FALSE when that cannot be done.
    HRESULT CreateSubpictureStreams() override;
    HRESULT FeedVideoDecoder(IPin* subpicture);
};
