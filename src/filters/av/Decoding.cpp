/*
 * Finds, configures and opens a libavcodec decoder for a stream. The caller's pointer is replaced
 * only after the last step has succeeded, so a failure leaves it as it was.
 */
#include "filters/av/Decoding.h"

#include "platform/DirectShow.h"

HRESULT OpenDecoder(const AVCodecParameters& stream, CodecContextPtr& decoder, int threads)
{
    const AVCodec* codec = avcodec_find_decoder(stream.codec_id);
    RETURN_HR_IF(VFW_E_TYPE_NOT_ACCEPTED, !codec);
    CodecContextPtr context = NewCodecContext(codec);
    RETURN_IF_AV_FAILED(avcodec_parameters_to_context(context.get(), &stream));
    context->pkt_timebase = kReferenceTimeBase;
    // Takes effect only if set before avcodec_open2.
    context->thread_count = threads;
    RETURN_IF_AV_FAILED(avcodec_open2(context.get(), codec, nullptr));
    decoder = std::move(context);
    return S_OK;
}
