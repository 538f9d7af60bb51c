/*
 * Manages the encoder of one video stream, from the choice of a component to its settings for each
 * pass. Init takes ownership of the settings and looks up their codec entry, CreateEncoder puts
 * the encoder filter behind a source pin, and ApplySettings hands the settings to the codec's own
 * function. When the muxer does the encoding, no filter is made and the source pin itself is
 * passed on.
 */
#include "Qelvo2/writers/VideoStream.h"

#include "Qelvo2/components/ComponentsManager.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "Qelvo2/writers/VideoCodecs.h"

CQelvoBEBaseVideoStream::CQelvoBEBaseVideoStream(CZAR9DSBaseObject* parent, HRESULT* result)
    : CEncoderChain(L"CQelvoBEBaseVideoStream", parent, result)
{}

// The encoder pointer belongs to a base class, which is destroyed after this class's members, so
// without the explicit call the statistics file would go first.
CQelvoBEBaseVideoStream::~CQelvoBEBaseVideoStream()
{
    // The encoder goes before its statistics file: it may hold the file open, or write to it as it ends.
    Reset();
}

HRESULT CQelvoBEBaseVideoStream::Init(std::unique_ptr<CPSDOM> settings)
{
    // Null is refused before Reset and leaves the stream untouched; settings of a wrong kind are
    // found out only after the old ones are gone.
    RETURN_IF_NULL(settings);
    Reset();
    m_settings = DomCast<CQelvoBECmVideoSettings>(std::move(settings));
    RETURN_HR_IF(E_INVALIDARG, !m_settings);

    GUID encoder;
    // The component is not needed yet. The call rejects unusable settings early and sets m_codec,
    // which ApplySettings and PassesThrough depend on.
    RETURN_IF_FAILED_TRACED(SelectEncoder(encoder));
    return S_OK;
}

void CQelvoBEBaseVideoStream::Reset()
{
    DiscardEncoder();
    m_settings.reset();
    m_codec = nullptr;
}

HRESULT CQelvoBEBaseVideoStream::SelectEncoder(GUID& encoder)
{
    const AutoLock lock(m_lock);
    encoder = GUID_NULL;
    RETURN_HR_IF(E_POINTER, !m_settings || !m_settings->GetChosenItem());
    m_codec = FindVideoCodec(*m_settings->GetChosenItem());
    RETURN_HR_IF(E_INVALIDARG, !m_codec);

    const GUID& named = m_settings->GetChosen<CVideoEncoderSettings>()->guidEncoder;
    encoder = m_codec->settingsMayName ? GetComponentsManager().ResolveComponentID(named, m_codec->encoder)
                                       : m_codec->encoder;
    return S_OK;
}

HRESULT CQelvoBEBaseVideoStream::CreateEncoder(IPin* source, const AM_MEDIA_TYPE* type)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(S_FALSE, IsConnected());
    RETURN_IF_NULL(source, m_settings);
    GUID encoder;
    RETURN_IF_FAILED_TRACED(SelectEncoder(encoder));

    if (const auto* windowsMedia = m_settings->GetChosen<CQelvoBECmVideoSettingWMV>()) {
        RETURN_HR_IF(E_INVALIDARG, windowsMedia->bUseExternalEncoder);
        m_passThroughPin = source;
        return S_OK;
    }

    // An encoder left from an earlier call is used again.
    if (!m_encoder)
        RETURN_IF_FAILED(CreateFilter(m_encoder, encoder, L"ZAR9 Video Encoder"));
    RETURN_IF_FAILED(ConnectEncoder(source, type));
    return S_OK;
}

HRESULT CQelvoBEBaseVideoStream::ApplySettings(const CQelvoBECmFileFormatSettings* format, Pass pass,
                                               const AM_MEDIA_TYPE* type)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(format);
    // A codec entry is set only after the settings and their chosen item have been checked, and
    // Reset clears both, so this test also covers the dereference below.
    RETURN_HR_IF(E_INVALIDARG, !m_codec);
    const VideoEncoderRun run{m_encoder.Get(), pass, m_statistics.Path(), type != nullptr};
    RETURN_IF_FAILED(m_codec->apply(*m_settings->GetChosenItem(), run));
    // The result is dropped: the settings count as applied even if the connection could not be
    // renewed.
    ReconnectOutput();
    return S_OK;
}

HRESULT CQelvoBEBaseVideoStream::ReconnectOutput()
{
    RETURN_HR_IF(S_FALSE, !m_encoder);
    ComPtr<IPin> output;
    RETURN_IF_FAILED(GetOutputPin(output));
    if (IsPinConnected(output.Get()) && FilterGraph())
        FilterGraph()->Reconnect(output.Get());
    return S_OK;
}

// The stream keeps ownership, and Reset or another Init ends the life of the returned object. The
// lock covers only the reading of the pointer.
const CQelvoBECmVideoSettings* CQelvoBEBaseVideoStream::GetSettings() const
{
    const AutoLock lock(m_lock);
    return m_settings.get();
}

bool CQelvoBEBaseVideoStream::PassesThrough() const
{
    return m_codec && m_codec->encoder == GUID_NULL;
}
