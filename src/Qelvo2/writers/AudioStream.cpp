/*
 * Keeps the audio settings of one stream and puts the encoder that they ask for behind a source
 * pin, or hands the pin on where the codec has no filter. Init takes the settings and tries a
 * selection, CreateEncoder selects again and connects, and ApplySettings needs a codec from an
 * earlier selection. That codec is shared state: PassesThrough answers from it, and Reset clears
 * it together with the settings.
 */
#include "Qelvo2/writers/AudioStream.h"

#include "Qelvo2/components/ComponentsManager.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/writers/AudioCodecs.h"

CQelvoBEBaseAudioStream::CQelvoBEBaseAudioStream(CZAR9DSBaseObject* parent, WindowsMediaAudio windowsMedia)
    : CEncoderChain(L"CQelvoBEBaseAudioStream", parent), m_windowsMedia(windowsMedia)
{}

HRESULT CQelvoBEBaseAudioStream::Init(std::unique_ptr<CPSDOM> settings)
{
    RETURN_IF_NULL(settings);
    Reset();
    m_settings = DomCast<CQelvoBECmAudioSettings>(std::move(settings));

    GUID encoder;
    // The GUID goes unused here; the call only proves that the settings lead to a codec. If they
    // do not, the second Reset leaves nothing half set.
    const HRESULT result = m_settings ? SelectEncoder(encoder) : E_INVALIDARG;
    RETURN_HR_IF(S_OK, SUCCEEDED(result));
    Reset();
    return TraceFailure(result);
}

void CQelvoBEBaseAudioStream::Reset()
{
    DiscardEncoder();
    m_settings.reset();
    m_codec = nullptr;
}

HRESULT CQelvoBEBaseAudioStream::SelectEncoder(GUID& encoder)
{
    const AutoLock lock(m_lock);
    encoder = GUID_NULL;
    const CPSDOM* selected = SelectedSettings();
    RETURN_IF_NULL(selected);
    m_codec = FindAudioCodec(*selected);
    RETURN_HR_IF(E_INVALIDARG, !m_codec);

    const GUID& named = DomCast<CAudioEncoderSettings>(selected)->guidEncoder;
    encoder = m_codec->settingsMayName ? GetComponentsManager().ResolveComponentID(named, m_codec->encoder)
                                       : m_codec->encoder;
    return S_OK;
}

HRESULT CQelvoBEBaseAudioStream::CreateEncoder(IPin* source, const AM_MEDIA_TYPE* type)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(S_FALSE, IsConnected());
    RETURN_IF_NULL(source, m_settings);
    GUID encoder;
    RETURN_IF_FAILED_TRACED(SelectEncoder(encoder));

    if (PassesThrough()) {
        // Here the muxer gets PCM and does the encoding, so settings that want an external encoder
        // are refused, and so is a muxer that cannot encode.
        if (const auto* windowsMedia = GetWindowsMediaSettings()) {
            RETURN_HR_IF(E_INVALIDARG, windowsMedia->bUseExternalEncoder);
            if (m_windowsMedia == WindowsMediaAudio::Refused)
                return TraceFailure(E_INVALIDARG, "The muxer does not encode Windows Media audio");
        }
        m_passThroughPin = source;
        return S_OK;
    }

    if (!m_encoder)
        RETURN_IF_FAILED_TRACED(CreateFilter(m_encoder, encoder, L"ZAR9 Audio Encoder"));
    // The lambda refers to this call's arguments, so a codec's own connect function may run it
    // only before it returns.
    const auto connectInput = [&] { return ConnectEncoder(source, type); };
    RETURN_IF_FAILED_TRACED(m_codec->connect ? m_codec->connect(m_encoder.Get(), connectInput) : connectInput());
    return S_OK;
}

HRESULT CQelvoBEBaseAudioStream::ApplySettings(const CQelvoBECmFileFormatSettings* format)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(format);
    RETURN_HR_IF(E_INVALIDARG, !m_codec);
    // The settings can be dereferenced because a codec is found only from selected settings, and
    // Reset drops both together.
    if (m_codec->apply)
        RETURN_IF_FAILED_TRACED(m_codec->apply(m_encoder.Get(), *SelectedSettings()));
    return S_OK;
}

const CQelvoBECmAudioSettingsWMAEncoder* CQelvoBEBaseAudioStream::GetWindowsMediaSettings() const
{
    return DomCast<CQelvoBECmAudioSettingsWMAEncoder>(SelectedSettings());
}

bool CQelvoBEBaseAudioStream::PassesThrough() const
{
    return m_codec && !m_codec->hasFilter;
}
