#pragma once

#include "Qelvo2/settings/AudioSettings.h"
#include "Qelvo2/writers/EncoderChain.h"

class CQelvoBECmAudioSettingsWMAEncoder;
class CQelvoBECmFileFormatSettings;
struct AudioCodecSetup;

/// Whether the muxer that a stream feeds encodes Windows Media audio. Where it does not, those settings are refused,
/// since the chain would hand it PCM.
enum class WindowsMediaAudio { Refused, EncodedByMuxer };

/// One audio stream of a writer. It converts nothing: the source delivers PCM in the form that the settings ask for.
class CQelvoBEBaseAudioStream final : public CEncoderChain {
public:
    explicit CQelvoBEBaseAudioStream(CZAR9DSBaseObject* parent,
                                     WindowsMediaAudio windowsMedia = WindowsMediaAudio::Refused);

    /// Takes audio settings with a chosen or a default encoder.
    HRESULT Init(std::unique_ptr<CPSDOM> settings);
    void Reset();

    /// `encoder` is the component that the settings call for, if they call for a filter.
    HRESULT SelectEncoder(GUID& encoder);
    /// Puts the encoder behind the pin. S_FALSE when that is done already.
    HRESULT CreateEncoder(IPin* source, const AM_MEDIA_TYPE* type);
    HRESULT ApplySettings(const CQelvoBECmFileFormatSettings* format);

    bool IsDirectStream() const { return m_settings && m_settings->bDirectStream.value; }
    /// For the muxers that encode Windows Media audio; null when another encoder is selected.
    const CQelvoBECmAudioSettingsWMAEncoder* GetWindowsMediaSettings() const;

private:
    bool PassesThrough() const override;
    const CPSDOM* SelectedSettings() const { return m_settings ? m_settings->GetChosenOrDefaultItem() : nullptr; }

    std::unique_ptr<CQelvoBECmAudioSettings> m_settings;
    const AudioCodecSetup* m_codec = nullptr;
    const WindowsMediaAudio m_windowsMedia;
};
