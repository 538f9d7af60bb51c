/*
 * Completes the audio part of a source's chain, from decoder options to PCM in the format of the
 * request. Convert reads what the decoder offers, puts the transformation filter behind it and
 * looks for the wanted format on that filter's output. ChainEnd carries the state between these
 * steps: its pin moves on to the filter's output, while its type is first the decoder's and
 * finally the matching offer.
 */
#include "Qelvo2/engine/sources/AudioStream.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/DecoderOptions.h"

#include <zar9/filters/Transforms.h>

#include <cstring>

namespace {

bool IsMonoOrStereoPcm(const WAVEFORMATEX& format)
{
    return (format.wFormatTag == WAVE_FORMAT_PCM || format.wFormatTag == WAVE_FORMAT_EXTENSIBLE) &&
           (format.nChannels == 1 || format.nChannels == 2);
}

// The derived fields must change along with the sample size. Stereo at 48,000 Hz gets a block of 4
// bytes and 192,000 bytes per second.
void Make16Bit(WAVEFORMATEX& format)
{
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(format.nChannels * sizeof(int16_t));
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
}

/// The target with the subtype and sample size that follow from its format.
CMediaType AudioTypeFor(const CQVMediaType& target)
{
    // Dereferenced without a test, because Convert has already refused a target without a wave
    // format.
    const WAVEFORMATEX& format = *target.GetWaveFormatEx();
    const auto* const extensible = target.FormatAs<WAVEFORMATEXTENSIBLE>(FORMAT_WaveFormatEx);
    CMediaType type = target;
    // An extensible format names its real subtype in SubFormat; for others the format tag gives
    // it.
    type.subtype = extensible && format.wFormatTag == WAVE_FORMAT_EXTENSIBLE ? GUID(extensible->SubFormat)
                                                                             : SubtypeFromCode(format.wFormatTag);
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = format.nBlockAlign;
    return type;
}

bool IsSameFormat(const CQVMediaType& offered, const CQVMediaType& target)
{
    // Compares only the basic WAVEFORMATEX part, so the channel mask of an extensible format plays
    // no role. An offer without a wave format never matches.
    return offered.subtype == target.subtype && offered.GetWaveFormatEx() &&
           std::memcmp(offered.GetWaveFormatEx(), target.GetWaveFormatEx(), sizeof(WAVEFORMATEX)) == 0;
}

} // namespace

CZAR9BESourceAudioStream::CZAR9BESourceAudioStream(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders)
    : CZAR9BE1SourceBaseStream(L"CZAR9BESourceAudioStream", parent, decoders)
{}

// Options are set before the pins connect, and only for the two decoders that have any here.
HRESULT CZAR9BESourceAudioStream::ConnectDecoder(IPin* pin, IBaseFilter* decoder, REFCLSID clsid)
{
    // A decoder that refuses its options may still deliver what is needed.
    if (clsid == component::kAacDecoder)
        ConfigureAacDecoder(decoder);
    else if (clsid == component::kAc3Decoder)
        ConfigureAc3Decoder(decoder);
    return ConnectToFilter(pin, decoder, GetFilterGraph());
}

bool CZAR9BESourceAudioStream::TakesUndecoded(IPin* pin) const
{
    CQVMediaType type;
    const WAVEFORMATEX* const format = GetPinFirstMediaType(pin, type) == S_OK ? type.GetWaveFormatEx() : nullptr;
    // A pin whose first type is unavailable or has no wave format counts as usable undecoded; only
    // a known channel count above two rules it out.
    return !format || format->nChannels <= 2;
}

HRESULT CZAR9BESourceAudioStream::Convert(ChainEnd& end, const StreamRequest& request)
{
    // Checked before the graph is touched, since the helpers below rely on this format.
    RETURN_HR_IF(TraceFailure(E_POINTER), !request.targetType.GetWaveFormatEx());
    RETURN_IF_FAILED(ReadDecodedType(end));
    RETURN_IF_FAILED_TRACED(AppendTransformation(end, request.targetType));

    // Setting the output type is not taken as proof: the filter must really offer the format, or
    // the request fails.
    for (const CQVMediaType& offered : MediaTypesOf(end.pin.Get())) {
        if (IsSameFormat(offered, request.targetType)) {
            end.type = offered;
            return S_OK;
        }
    }
    return TraceFailure(E_FAIL);
}

// Leaves in the end the type to ask the decoder for, should none of those that it offers connect.
HRESULT CZAR9BESourceAudioStream::ReadDecodedType(ChainEnd& end)
{
    RETURN_IF_FAILED_TRACED(GetPinFirstMediaType(end.pin.Get(), end.type));
    const WAVEFORMATEX* const format = end.type.GetWaveFormatEx();
    RETURN_HR_IF(TraceFailure(E_POINTER), !format);
    if (!IsMonoOrStereoPcm(*format)) {
        return TraceFailure(E_INVALIDARG, "Audio decoder output media type is not supported, format tag[%0x08x]",
                            format->wFormatTag);
    }
    // 8 and 16 bits stay as they are. Any other size, such as 24, is rewritten to 16 in end.type
    // only; the decoder itself is not changed here.
    if (format->wBitsPerSample != 8 && format->wBitsPerSample != 16)
        Make16Bit(*end.type.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx));
    return S_OK;
}

HRESULT CZAR9BESourceAudioStream::AppendTransformation(ChainEnd& end, const CQVMediaType& target)
{
    const auto graph = GetGraph();
    ComPtr<IPin> input;
    RETURN_IF_FAILED(
        graph->AddFilterByClsid(m_transformation, component::kAudioTransform, L"ZAR9 Audio Transformation filter"));
    RETURN_IF_FAILED(GetInputPin(m_transformation.Get(), 0, input));
    // The types that the decoder offers come first. Only if none connects is the one prepared by
    // ReadDecodedType requested directly.
    if (FAILED(ConnectPinsTryingTypes(end.pin.Get(), input.Get(), GetFilterGraph())))
        RETURN_IF_FAILED(graph->ConnectDirect(end.pin.Get(), input.Get(), &end.type));

    ComPtr<IZAR9AudioTransformation> settings;
    const CMediaType outputType = AudioTypeFor(target);
    RETURN_IF_FAILED(m_transformation.As(settings));
    RETURN_IF_FAILED(settings->SetOutputType(&outputType));
    // From here on end.pin is the transformation's output, while end.type still describes its
    // input until Convert finds a match.
    return GetOutputPin(m_transformation.Get(), 0, end.pin);
}
