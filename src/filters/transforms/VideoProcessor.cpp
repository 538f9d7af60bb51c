/*
 * Scales pictures to a chosen size, shape and quality. The setters check and store the host's
 * choices, OutputTypes turns size and aspect into the offered type, and Open works out the
 * placements from the input and the type that was agreed on. The processor then scales each
 * placement by itself and puts the pieces together in one frame where a single piece does not fill
 * it.
 */
#include "filters/transforms/VideoProcessor.h"

#include "filters/av/MediaTypes.h"

namespace {

/// By enhancement value, from 1.
constexpr int kMethods[] = {
    SWS_FAST_BILINEAR,
    SWS_BICUBIC,
    SWS_POINT,
    SWS_SPLINE,
    SWS_SPLINE,
    SWS_BICUBIC,
    SWS_BICUBIC | SWS_ACCURATE_RND,
    SWS_LANCZOS | SWS_ACCURATE_RND,
    SWS_LANCZOS,
    SWS_LANCZOS,
};

class Resizer final : public Processor {
public:
    Resizer(const PictureFormat& output, const std::vector<Placement>& placements, int method) : m_frames(output)
    {
        // The placements do not overlap, so subtracting their areas shows whether anything stays
        // black. A 1440x1080 piece in a 1920x1080 frame leaves 518,400 pixels.
        int64_t uncovered = int64_t(output.width) * output.height;
        for (const Placement& placement : placements) {
            m_parts.push_back({placement, Scaler({placement.to.width, placement.to.height, output.pixels}, method)});
            uncovered -= int64_t(placement.to.width) * placement.to.height;
        }
        m_hasBorders = uncovered > 0;
    }

    HRESULT Process(Unit unit, const UnitSink& emit) override
    {
        FramePtr frame;
        // A single piece that fills the frame is passed on as it was scaled, which saves a copy.
        const bool isOnePiece = m_parts.size() == 1 && !m_hasBorders;
        RETURN_IF_FAILED(isOnePiece ? m_parts.front().Scale(*unit.frame, frame) : Compose(*unit.frame, frame));
        return emit(std::move(frame));
    }

private:
    struct Part {
        HRESULT Scale(const AVFrame& picture, FramePtr& piece)
        {
            // Only the placement's part of the picture is scaled; the converted piece then takes
            // the place of the view.
            piece = ViewOf(picture, placement.from);
            return scaler.Convert(piece);
        }

        Placement placement;
        Scaler scaler;
    };

    // The scaler writes beyond the end of a row, so it cannot draw into the frame itself.
    HRESULT Compose(const AVFrame& picture, FramePtr& frame)
    {
        RETURN_IF_FAILED(m_frames.Take(picture, frame));
        // Has to come before the pieces, which it would otherwise paint over.
        if (m_hasBorders)
            FillWithBlack(*frame);
        for (Part& part : m_parts) {
            FramePtr piece;
            RETURN_IF_FAILED(part.Scale(picture, piece));
            RETURN_IF_AV_FAILED(av_frame_copy(ViewOf(*frame, part.placement.to).get(), piece.get()));
        }
        return S_OK;
    }

    PicturePool m_frames;
    std::vector<Part> m_parts;
    bool m_hasBorders = false;
};

} // namespace

STDMETHODIMP CVideoProcessor::SetImageEnhancement(LONG value)
{
    // Values from 1 to 10 are valid, and 1 picks the first entry.
    return value >= 1 && value <= std::ssize(kMethods) ? Store(m_method, kMethods[value - 1]) : E_INVALIDARG;
}

STDMETHODIMP CVideoProcessor::SetResizeMode(VideoResizeMode mode)
{
    return mode >= VideoResizeMode::Stretch && mode <= VideoResizeMode::Cut ? Store(m_mode, mode) : E_INVALIDARG;
}

STDMETHODIMP CVideoProcessor::SetOutputSize(LONG width, LONG height)
{
    return IsValidPictureSize(width, height) ? Store(m_size, {{width, height}}) : E_INVALIDARG;
}

STDMETHODIMP CVideoProcessor::SetDisplayAspect(VideoDisplayAspect aspect)
{
    switch (aspect) {
    case VideoDisplayAspect::SquarePixels: return Store(m_displayAspect, std::nullopt);
    case VideoDisplayAspect::Standard: return Store(m_displayAspect, AVRational{4, 3});
    case VideoDisplayAspect::Wide: return Store(m_displayAspect, AVRational{16, 9});
    case VideoDisplayAspect::Cinema: return Store(m_displayAspect, AVRational{221, 100});
    }
    return E_INVALIDARG;
}

MediaTypes CVideoProcessor::OutputTypes()
{
    const CodecParametersPtr stream = InputStream();
    stream->format = AV_PIX_FMT_YUV420P;
    stream->color_range = AVCOL_RANGE_UNSPECIFIED;
    if (m_size)
        std::tie(stream->width, stream->height) = *m_size;
    // Uses the size set just above. For 16:9 at 720x576 the pixels become 64:45, since 16/9
    // divided by 720/576 is 64/45. Without a chosen aspect they are square.
    stream->sample_aspect_ratio =
        m_displayAspect ? av_div_q(*m_displayAspect, {stream->width, stream->height}) : AVRational{1, 1};
    return {ToMediaType(*stream, InputFrameRate())};
}

HRESULT CVideoProcessor::Open(ProcessorPtr& processor)
{
    const CodecParametersPtr input = InputStream();
    // Read from the connected type, so the frames match what was agreed even if a setting has
    // changed since.
    const CodecParametersPtr output = ToCodecParameters(Output().Type());
    // The shape then follows from the pixel counts alone: 720x576 counts as 1.25, whatever aspect
    // the input states.
    if (!m_useSourceAspect)
        input->sample_aspect_ratio = {1, 1};

    const Shape picture = {input->width, input->height, DisplayAspectOf(*input)};
    const Shape frame = {output->width, output->height, DisplayAspectOf(*output)};
    processor = std::make_unique<Resizer>(PictureFormat::Of(*output), PlacePicture(picture, frame, m_mode), m_method);
    return S_OK;
}
