#pragma once

#include "Qelvo2/writers/BaseWriter.h"

struct IZAR9AsfWriterProfile;

/// WMV, ASF and Nintendo, with exactly one video stream. The muxer encodes Windows Media video and audio itself, so it
/// is given a profile of those streams before they are connected; the others reach it encoded.
class CQelvoBEWmfWriter final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEWmfWriter(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    HRESULT Validate() override;
    int64_t GetBytesWritten() override { return kNotAvailable; }
    int64_t GetMuxerStatistic() override { return kNotAvailable; }
    HRESULT Abort() override;

private:
    HRESULT ConnectStreams(const IZAR9Connection& connections, Pass pass) override;
    HRESULT ConnectVideoToMuxer(IPin* output, IPin* muxerPin, const CQVMediaType& sourceType) override;
    bool MuxerEncodesWindowsMediaAudio() const override { return true; }

    HRESULT MakeCommonWMFProfile(const IZAR9Connection& connections);
    HRESULT DescribeVideo(IZAR9AsfWriterProfile& profile, const IZAR9Connection& connections);
    HRESULT DescribeAudio(IZAR9AsfWriterProfile& profile, const IZAR9Connection& connections);
};
