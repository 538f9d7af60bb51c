#pragma once

#include "Qelvo2/engine/sources/BaseSource.h"

/// Converts with the audio streams that the file has, even if the job asks for more.
class CZAR9BE1SourceMediaFile final : public CQelvoBEBaseSource {
public:
    CZAR9BE1SourceMediaFile(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

    /// S_FALSE, with nothing changed, once it has been opened for a first pass.
    HRESULT Open(const std::wstring& path, const StreamRequestList& requests, Pass mode, int32_t title,
                 int32_t chapter) override;
    HRESULT PrepareNextPass() override;
};
