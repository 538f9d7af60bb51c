/*
 * Joins a derived encoder's Setup to the pipeline: the same input type and settings yield first
 * the output type and later the open codec. What only a running encoder needs, the size limit and
 * the segment's bound, is added in Open.
 */
#include "filters/encoders/Encoder.h"

#include "filters/av/MediaTypes.h"
#include "filters/core/SizeLimit.h"
#include "filters/encoders/Encoding.h"

bool CEncoder::AcceptsInput(const CMediaType& type)
{
    const CodecParametersPtr format = IsRaw(type) ? ToCodecParameters(type) : nullptr;
    return format && format->codec_type == m_kind;
}

MediaTypes CEncoder::OutputTypes()
{
    const CMediaType type = Input().Type();
    const CodecParametersPtr format = ToCodecParameters(type);
    const RawStream input{*format, FrameRateOf(type)};
    const EncoderSetup setup = Setup(input);
    const CodecParametersPtr output = DescribeOutput(setup, input);
    return output ? MediaTypes{ToMediaType(*output, OutputFrameRate(setup, input))} : MediaTypes();
}

HRESULT CEncoder::Open(ProcessorPtr& processor)
{
    const CMediaType type = Input().Type();
    const CodecParametersPtr format = ToCodecParameters(type);
    // RawStream refers to the parameters without owning them, so `format` must stay alive through
    // OpenEncoding.
    const RawStream input{*format, FrameRateOf(type)};
    EncoderSetup setup = Setup(input);
    setup.sizeLimit = SizeLimit::Around(*this);
    setup.bound = [this] { return Input().Bound(); };
    return OpenEncoding(setup, input, processor);
}
