#pragma once

#include "Qelvo2/writers/BaseWriter.h"

struct IZAR9Mp4MuxerConfig;

/// MP4, 3GPP and PSP, with at most one video stream.
class CQelvoBEMp4Writer final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEMp4Writer(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    /// The bookmarks of all segments. Success is S_FALSE.
    HRESULT SetChapters(const CQelvoBEJobEntry* job) override;
    /// Title, artist and comment: those of the job if it has any tags, else those of its segments.
    HRESULT SetMetadata(const CQelvoBEJobEntry* job) override;
    HRESULT Validate() override;
    HRESULT Finish() override { return S_OK; }

private:
    HRESULT SetVariant(IZAR9Mp4MuxerConfig& config);
};
