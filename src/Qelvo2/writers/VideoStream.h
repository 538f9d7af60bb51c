#pragma once

#include "Qelvo2/engine/graph/Pass.h"
#include "Qelvo2/settings/VideoSettings.h"
#include "Qelvo2/writers/EncoderChain.h"
#include "Qelvo2/writers/WorkFiles.h"

class CQelvoBECmFileFormatSettings;
struct VideoCodec;

/// One video stream of a writer. Its encoder, once created and connected, serves both passes.
class CQelvoBEBaseVideoStream final : public CEncoderChain {
public:
    explicit CQelvoBEBaseVideoStream(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);
    ~CQelvoBEBaseVideoStream() override;

    /// Takes video settings with a chosen encoder.
    HRESULT Init(std::unique_ptr<CPSDOM> settings);
    void Reset();

    /// `encoder` is the component that the chosen settings call for; GUID_NULL when the muxer encodes.
    HRESULT SelectEncoder(GUID& encoder);
    /// Puts the encoder behind the pin. S_FALSE when that is done already.
    HRESULT CreateEncoder(IPin* source, const AM_MEDIA_TYPE* type);
    /// See StatisticsFile::MakeName.
    HRESULT MakeTwoPassLogName(const std::wstring& folder) { return m_statistics.MakeName(folder); }
    /// Only MPEG-4, H.264 and FLV have two passes. MJPEG and MPEG-1/2 insist on a media type, but do not look at it.
    HRESULT ApplySettings(const CQelvoBECmFileFormatSettings* format, Pass pass, const AM_MEDIA_TYPE* type);
    /// Lets the encoder's new settings reach a connection that exists.
    HRESULT ReconnectOutput();

    /// Null before Init.
    const CQelvoBECmVideoSettings* GetSettings() const;
    bool IsDirectStream() const { return m_settings && m_settings->bDirectStream.value; }
    bool IsAnalysisPass() const { return m_settings && m_settings->bAnalysisPass.value; }

private:
    bool PassesThrough() const override;

    std::unique_ptr<CQelvoBECmVideoSettings> m_settings;
    const VideoCodec* m_codec = nullptr;
    StatisticsFile m_statistics;
};
