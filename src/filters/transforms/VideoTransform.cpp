/*
 * Runs raw pictures through a libavfilter chain and returns them to the format they came in.
 * CChainTransform::Open derives that format from the input type, opens a ChainProcessor with the
 * derived class's description and hands it over only on success. Each picture is then converted to
 * the format and pushed, and what the chain has ready is pulled, converted back and emitted.
 */
#include "filters/transforms/VideoTransform.h"

#include "filters/av/FilterChain.h"
#include "filters/av/MediaTypes.h"

namespace {

class ChainProcessor final : public Processor {
public:
    explicit ChainProcessor(const PictureFormat& format) : m_format(format), m_before(format), m_after(format) {}

    HRESULT Open(const std::string& description) { return m_chain.Open(description, m_format); }

    HRESULT Process(Unit unit, const UnitSink& emit) override
    {
        // A chain that works in RGB must get there by the matrix that brings its pictures back.
        unit.frame->colorspace = AVCOL_SPC_UNSPECIFIED;
        RETURN_IF_FAILED(m_before.Convert(unit.frame));
        return Feed(std::move(unit.frame), emit);
    }

    // A null picture goes in as the last one, and the same loop emits what the chain still gives.
    HRESULT Finish(const UnitSink& emit) override { return Feed(nullptr, emit); }

private:
    HRESULT Feed(FramePtr picture, const UnitSink& emit)
    {
        RETURN_IF_FAILED(m_chain.Push(std::move(picture)));
        // One push may yield no picture, one or several; a null from Pull ends the loop.
        for (;;) {
            RETURN_IF_FAILED(m_chain.Pull(picture));
            if (!picture)
                return S_OK;
            RETURN_IF_FAILED(m_after.Convert(picture));
            RETURN_IF_FAILED(emit(std::move(picture)));
        }
    }

    const PictureFormat m_format;
    Scaler m_before;
    FilterChain m_chain;
    Scaler m_after;
};

} // namespace

bool CVideoTransform::AcceptsInput(const CMediaType& type)
{
    return type.majortype == MEDIATYPE_Video && IsRaw(type) && ToCodecParameters(type);
}

CodecParametersPtr CVideoTransform::InputStream() const
{
    return ToCodecParameters(Input().Type());
}

AVRational CVideoTransform::InputFrameRate() const
{
    return FrameRateOf(Input().Type());
}

HRESULT CChainTransform::Open(ProcessorPtr& processor)
{
    const CodecParametersPtr input = InputStream();
    auto chain = std::make_unique<ChainProcessor>(PictureFormat::Of(*input));
    RETURN_IF_FAILED(chain->Open(DescribeChain(*input)));
    processor = std::move(chain);
    return S_OK;
}

double DisplayAspectOf(const AVCodecParameters& stream)
{
    const AVRational pixel = stream.sample_aspect_ratio;
    // Pixels of 16:15 at 720x576 give 16/15 * 720 / 576 = 1.33. An unset ratio such as 0:1 counts
    // as square pixels.
    return (pixel.num > 0 && pixel.den > 0 ? av_q2d(pixel) : 1.0) * stream.width / stream.height;
}
