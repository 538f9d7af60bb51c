#pragma once

#include "Qelvo2/engine/sources/DiscSource.h"

/// A track of an audio CD, which is a chapter of its only title. The file source reads the disc and the splitter parses
/// what it delivers.
class CZAR9BE1SourceAudioCD final : public CDiscSource {
public:
    CZAR9BE1SourceAudioCD(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

    HRESULT PrepareNextPass() override { return E_NOTIMPL; }

private:
    HRESULT OpenDisc() override;
};
