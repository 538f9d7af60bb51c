/*
 * Answers for any decoding stage whether a type can be decoded, what it can become and which
 * decoder does it. CanDecode has to accept the input type first, since the other two functions use
 * its codec parameters without a null check. The filter classes build on these functions and add
 * settings interfaces with fixed answers.
 */
#include "filters/decoders/DecoderFilters.h"

#include "filters/av/MediaTypes.h"
#include "filters/decoders/AudioDecoder.h"
#include "filters/decoders/Subpictures.h"
#include "filters/decoders/VideoDecoder.h"

bool CanDecode(const CMediaType& type)
{
    const CodecParametersPtr stream = ToCodecParameters(type);
    // Subtitles are kept out because DecodedTypes and OpenDecoding treat whatever is not video as
    // audio.
    return stream && stream->codec_type != AVMEDIA_TYPE_SUBTITLE && avcodec_find_decoder(stream->codec_id);
}

MediaTypes DecodedTypes(const CMediaType& type)
{
    const CodecParametersPtr stream = ToCodecParameters(type);
    return stream->codec_type == AVMEDIA_TYPE_VIDEO ? VideoDecoder::OutputTypes(*stream, FrameRateOf(type))
                                                    : AudioDecoder::OutputTypes(*stream);
}

HRESULT OpenDecoding(const CUnitInputPin& input, const CMediaType& outputType, ProcessorPtr& processor,
                     Subpictures* subpictures)
{
    const CodecParametersPtr output = ToCodecParameters(outputType);
    // This keeps a video input from being opened with an audio output, or the reverse, as the
    // output type alone picks the decoder below.
    RETURN_HR_IF(VFW_E_INVALIDMEDIATYPE, !output || outputType.majortype != input.Type().majortype);

    std::unique_ptr<Decoder> decoder;
    if (output->codec_type == AVMEDIA_TYPE_VIDEO)
        decoder = std::make_unique<VideoDecoder>(input, *output, subpictures);
    else
        decoder = std::make_unique<AudioDecoder>(input, SoundFormat::Of(*output));
    // The caller's processor is replaced only after the codec has opened, so a failure leaves it
    // as it was.
    RETURN_IF_FAILED(decoder->Open(*ToCodecParameters(input.Type())));
    processor = std::move(decoder);
    return S_OK;
}

bool CDecoder::AcceptsInput(const CMediaType& type)
{
    // Every major type but video counts as audio here, and CanDecode then judges the codec itself.
    const Decodes kind = type.majortype == MEDIATYPE_Video ? Decodes::Video : Decodes::Audio;
    return (m_kind == kind || m_kind == Decodes::Both) && CanDecode(type);
}

CSubpictureVideoDecoder::CSubpictureVideoDecoder(REFCLSID clsid, IUnknown* outer)
    : CDecoder(clsid, outer, Decodes::Video), m_subpictures(AddPin<Subpictures>(*this))
{}

HRESULT CSubpictureVideoDecoder::Open(ProcessorPtr& processor)
{
    // The pin goes along as a pointer that the video decoder keeps, so the filter has to outlive
    // its processor.
    return OpenDecoding(Input(), Output().Type(), processor, &m_subpictures);
}

STDMETHODIMP CDvDecoder::get_IPDisplay(int* resolution)
{
    RETURN_IF_NULL(resolution);
    *resolution = DVRESOLUTION_FULL;
    return S_OK;
}

STDMETHODIMP CDvDecoder::put_IPDisplay(int resolution)
{
    return resolution == DVRESOLUTION_FULL ? S_OK : E_NOTIMPL;
}

STDMETHODIMP CAc3Decoder::GetGain(double* master, double* current)
{
    RETURN_IF_NULL(master, current);
    *master = *current = 0;
    return S_OK;
}

STDMETHODIMP CAc3Decoder::GetDynamicRange(LONG* compress, double* power, double* level)
{
    RETURN_IF_NULL(compress);
    *compress = FALSE;
    // GetGain checks the other two pointers, by which time compress has been written.
    return GetGain(power, level);
}
