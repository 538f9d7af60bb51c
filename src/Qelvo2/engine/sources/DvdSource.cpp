/*
 * Opens a DVD title and joins a requested subpicture to the video decoder. OpenDisc puts the
 * disc's filter into m_streamFilter itself, so the base class's OpenFile finds it there and adds
 * nothing. In a two-pass job Open builds the video, and PrepareNextPass adds the audio from the
 * same filter.
 */
#include "Qelvo2/engine/sources/DvdSource.h"

#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/BaseStream.h"

#include <zar9/filters/Sources.h>

namespace {

constexpr uint32_t kDecoderSubpictureInput = 1;

} // namespace

CZAR9BE1SourceDVD::CZAR9BE1SourceDVD(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders)
    : CDiscSource(L"CZAR9BE1SourceDVD", parent, decoders)
{}

HRESULT CZAR9BE1SourceDVD::PrepareNextPass()
{
    const AutoLock lock(m_lock);
    return CreateAudioStreams();
}

HRESULT CZAR9BE1SourceDVD::OpenDisc()
{
    // Select checks only the upper bound, so a negative title has to be stopped here.
    RETURN_HR_IF(TraceFailure(E_INVALIDARG, "Unvalid title number[%d], for DVD", m_title), m_title < 0);
    RETURN_IF_FAILED(AddDiscFilter(m_streamFilter, m_splitterClsid, "Unsupported DVD source filter..."));
    return CreateStreamsOfPass();
}

HRESULT CZAR9BE1SourceDVD::CreateSubpictureStreams()
{
    RETURN_IF_NULL(m_streamFilter);
    RETURN_HR_IF(E_FAIL, m_videoStreams.empty());
    const auto requests = m_requests.OfMajorType(kSubpictureMajorType);
    RETURN_HR_IF(S_FALSE, requests.empty());

    for (const auto& pin : PinsOf(m_streamFilter.Get(), PINDIR_OUTPUT, MEDIATYPE_Video, &MEDIASUBTYPE_DVD_SUBPICTURE)) {
        const auto pinInfo = pin.TryAs<IZAR9SplitterPinInfo>();
        ZAR9SubpictureInfo info{};
        if (!pinInfo || FAILED(pinInfo->GetSubpictureInfo(&info)))
            break;
        // With SID 33 requested and pins that report 32 and 33, the first is passed over and the
        // second connected.
        if (info.streamId == requests.front().selector.GetSID())
            return FeedVideoDecoder(pin.Get());
    }
    return S_OK;
}

HRESULT CZAR9BE1SourceDVD::FeedVideoDecoder(IPin* subpicture)
{
    ComPtr<IBaseFilter> decoder;
    ComPtr<IPin> input;
    m_videoStreams.front()->GetDecoderFilter(decoder);
    // S_FALSE is not a failure to CreateStreamsOfPass, so the video goes on without the
    // subpicture.
    RETURN_HR_IF(S_FALSE, FAILED(GetInputPin(decoder.Get(), kDecoderSubpictureInput, input)));
    return SUCCEEDED(ConnectPinsTryingTypes(subpicture, input.Get(), GetGraph()->GetFilterGraph2())) ? S_OK : S_FALSE;
}
