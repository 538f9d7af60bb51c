#pragma once

#include "Qelvo2/writers/BaseWriter.h"

/// FLAC, with exactly one audio stream. The encoder makes the whole file, and the sink counts its position in bytes.
class CQelvoBEAudioWriterFLAC final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEAudioWriterFLAC(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    /// S_FALSE is a success after which positions cannot be turned into times.
    HRESULT Connect(const IZAR9Connection* connections, Pass pass) override;
    /// FLAC files get no tags.
    HRESULT SetMetadata(const CQelvoBEJobEntry* job) override;
    HRESULT Validate() override;
    int64_t GetBytesWritten() override { return kNotAvailable; }
    int64_t GetMuxerStatistic() override { return kNotAvailable; }
    HRESULT GetPositions(LONGLONG* current, LONGLONG* duration) override;

private:
    HRESULT ConnectStreams(const IZAR9Connection& connections, Pass pass) override;

    uint32_t m_bytesPerSecond = 0; ///< 0 when unknown.
};
