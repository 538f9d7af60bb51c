/*
 * Opens an audio CD by adding the file source, appending the splitter behind it and then creating
 * the audio streams.
 */
#include "Qelvo2/engine/sources/AudioCdSource.h"

CZAR9BE1SourceAudioCD::CZAR9BE1SourceAudioCD(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders)
    : CDiscSource(L"CZAR9BE1SourceAudioCD", parent, decoders)
{}

HRESULT CZAR9BE1SourceAudioCD::OpenDisc()
{
    // Anything but S_OK means that no audio was requested, and a CD has nothing else to deliver.
    RETURN_HR_IF(TraceFailure(E_INVALIDARG), m_requests.FindByMajorType(MEDIATYPE_Audio) != S_OK);
    if (m_title < 0)
        return TraceFailure(E_INVALIDARG, "Unvalid title number[%d], for AudioCD only one is supported.", m_title);

    RETURN_IF_FAILED(AddDiscFilter(m_fileSource, m_fileSourceClsid, "Unsupported AudioCD file source filter..."));
    RETURN_IF_FAILED(AppendStreamFilter(m_fileSource.Get(), m_splitterClsid));
    return CreateAudioStreams();
}
