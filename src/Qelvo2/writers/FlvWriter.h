/*
 * Declares a writer that gives kNotAvailable for both byte counts and supplies its own creation
 * and validation, while connecting stays with the base class.
 */
#pragma once

#include "Qelvo2/writers/BaseWriter.h"

/// Flash Video, with at most one video stream.
class CQelvoBEFlvWriter final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEFlvWriter(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    HRESULT Validate() override;
    int64_t GetBytesWritten() override { return kNotAvailable; }
    int64_t GetMuxerStatistic() override { return kNotAvailable; }
};
