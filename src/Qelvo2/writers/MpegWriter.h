#pragma once

#include "Qelvo2/writers/BaseWriter.h"

/// MPEG program and transport streams, and the variants for discs.
class CQelvoBEMpegWriter final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEMpegWriter(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    HRESULT Validate() override;
    /// These two give a failure as its negative code.
    int64_t GetBytesWritten() override;
    int64_t GetMuxerStatistic() override;
};
