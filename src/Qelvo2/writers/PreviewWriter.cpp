/*
 * Connects the sources straight to the renderers given at construction, with no encoder or muxer
 * between. Connect does video first, where a failure ends the call, and then audio, where failures
 * are passed over. The connected flag is set only at the end, so a failed call can be repeated,
 * while a call after a success returns S_FALSE.
 */
#include "Qelvo2/writers/PreviewWriter.h"

#include "Qelvo2/writers/AudioRenderer.h"
#include "Qelvo2/writers/AudioStream.h"
#include "Qelvo2/writers/VideoRenderer.h"
#include "Qelvo2/writers/VideoStream.h"

CZAR9BE1WriterPreview::CZAR9BE1WriterPreview(CZAR9DSBaseObject* parent, HRESULT* result,
                                             CQelvoBaseAudioRenderer* audioRenderer,
                                             CQelvoBaseVideoRenderer* videoRenderer)
    : CQelvoBEBaseWriter(L"CZAR9BE1WriterPreview", parent, result), m_audioRenderer(audioRenderer),
      m_videoRenderer(videoRenderer)
{}

HRESULT CZAR9BE1WriterPreview::Connect(const IZAR9Connection* connections, Pass pass)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(connections);
    RETURN_HR_IF(S_FALSE, m_connected);

    if (m_videoRenderer && !m_videoStreams.empty() && connections->GetCount(MEDIATYPE_Video) > 0)
        RETURN_IF_FAILED(RenderVideo(*connections, pass));
    if (m_audioRenderer)
        RenderAudio(*connections);
    m_connected = true;
    return S_OK;
}

HRESULT CZAR9BE1WriterPreview::RenderVideo(const IZAR9Connection& connections, Pass pass)
{
    RETURN_HR_IF(E_INVALIDARG, m_videoStreams.front()->IsDirectStream() && pass != Pass::Single);
    ComPtr<IPin> pin;
    CQVMediaType type;
    RETURN_IF_FAILED_TRACED(connections.GetConnection(pin, type, nullptr, MEDIATYPE_Video, 0));
    RETURN_IF_FAILED_TRACED(m_videoRenderer->ConnectInput(pin.Get()));
    return S_OK;
}

/// A preview without sound is still a preview, so nothing here fails it.
void CZAR9BE1WriterPreview::RenderAudio(const IZAR9Connection& connections)
{
    for (uint32_t index = 0; index < m_audioStreams.size(); ++index) {
        // Sources are looked up by stream index, so a skipped direct stream still uses up its
        // number: if stream 0 is direct, stream 1 takes source 1, not source 0.
        if (m_audioStreams[index]->IsDirectStream())
            continue;
        ComPtr<IPin> pin;
        CQVMediaType type;
        // The first index without a pin ends the search, and later streams stay silent.
        if (FAILED(connections.GetConnection(pin, type, nullptr, MEDIATYPE_Audio, index)) || !pin)
            return;
        m_audioRenderer->Connect(pin.Get());
    }
}
