#pragma once

#include "Qelvo2/writers/BaseWriter.h"

/// MP3, MPEG audio, Ogg, WMA and WAVE: exactly one audio stream, in one pass. The muxer encodes WMA itself.
class CQelvoBEAudioWriter final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEAudioWriter(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    /// All tags of the job; S_FALSE when it has none or the muxer takes none.
    HRESULT SetMetadata(const CQelvoBEJobEntry* job) override;
    HRESULT Validate() override;
    int64_t GetBytesWritten() override;
    int64_t GetMuxerStatistic() override { return kNotAvailable; }

private:
    HRESULT CheckPass(Pass pass) const override { return pass == Pass::Single ? S_OK : E_NOTIMPL; }
    HRESULT ConnectStreams(const IZAR9Connection& connections, Pass pass) override;
    bool MuxerEncodesWindowsMediaAudio() const override;
    /// Tells the muxer how to encode, where it does that itself.
    HRESULT ConnectAudio(const CQelvoBEBaseAudioStream& stream);
};
