#include "filters/av/Pictures.h"
#include "filters/encoders/Encoding.h"

#include <algorithm>
#include <cmath>

namespace {

/// Shortens the groups of pictures so that several fit into one file, and makes each playable by itself.
void PrepareForSplitting(EncoderSetup& setup, const AVCodecParameters& stream, double frameRate)
{
    constexpr double kGroupsPerFile = 3;
    constexpr double kGenerousBitsPerPixel = 2;
    constexpr double kGenerousAudioBitrate = 1'536'000;
    constexpr int kLongInterval = 250;

    const double pictureBits =
        setup.bitrate > 0 ? double(setup.bitrate) / frameRate : kGenerousBitsPerPixel * stream.width * stream.height;
    const double frameBits = pictureBits + kGenerousAudioBitrate / frameRate;
    const double fitting = double(setup.sizeLimit) * CHAR_BIT / kGroupsPerFile / frameBits;
    const double wanted = setup.keyFrameInterval > 0 ? setup.keyFrameInterval : kLongInterval;
    setup.keyFrameInterval = int(std::clamp(fitting, 1.0, wanted));

    if (setup.bFrames > 0) {
        setup.flags |= AV_CODEC_FLAG_CLOSED_GOP;
        // These encoders close their groups only when they do not look for scene changes.
        setup.options.Set("sc_threshold", INT32_MAX);
    }
}

/// FFmpeg's search for field vectors at quarter-pixel precision reads outside the reference pictures, so those
/// pictures get field transforms alone.
int InterlacingFlags(int flags)
{
    const bool searchesFields = !(flags & AV_CODEC_FLAG_QPEL);
    return AV_CODEC_FLAG_INTERLACED_DCT | (searchesFields ? AV_CODEC_FLAG_INTERLACED_ME : 0);
}

/// Only these take the share of the cores that the other stages leave. An encoder that runs threads of its own, as
/// x264 does, chooses how many: they are part of its settings. One that can also work on whole frames at once has its
/// own rules for when to, as MJPEG at a bitrate, whose rate control goes wrong on several frames, keeps to one thread.
bool WorksInSlicesAlone(const AVCodec& codec)
{
    return (codec.capabilities & (AV_CODEC_CAP_SLICE_THREADS | AV_CODEC_CAP_FRAME_THREADS)) ==
           AV_CODEC_CAP_SLICE_THREADS;
}

/// Puts the frames on the ticks of the frame rate. Ticks may stay empty, as in a source of variable rate.
class VideoEncoding final : public Encoding {
public:
    VideoEncoding(const EncoderSetup& setup, const AVCodecParameters& stream)
        : m_scaler(PictureFormat::Of(stream)), m_fillsGaps(setup.frameRates), m_bound(setup.bound)
    {}

    HRESULT Open(const EncoderSetup& setup, const AVCodecParameters& stream, AVRational frameRate)
    {
        CodecContextPtr context = NewContext(setup, stream);
        context->framerate = frameRate;
        context->time_base = av_inv_q(frameRate);
        context->thread_count = WorksInSlicesAlone(*context->codec) ? ShareOfCores() : 0;
        if (setup.keyFrameInterval > 0)
            context->gop_size = setup.keyFrameInterval;
        if (setup.bFrames > 0)
            context->max_b_frames = setup.bFrames;
        if (setup.fieldOrder != AV_FIELD_PROGRESSIVE)
            context->flags |= InterlacingFlags(context->flags);
        return OpenCodec(setup, std::move(context));
    }

    HRESULT Process(Unit unit, const UnitSink& emit) override
    {
        // Frames that follow on after a discontinuity may reach past the segment.
        const std::optional<int64_t> tick = TickOf(unit.frame->pts);
        RETURN_HR_IF(S_OK, !tick || TimeOf(*tick) >= m_bound());
        RETURN_IF_FAILED(Prepare(unit.frame));

        while (m_previous && m_nextTick < *tick && TimeOf(m_nextTick) < m_bound())
            RETURN_IF_FAILED(EncodeAt(m_nextTick, *m_previous, emit));
        RETURN_IF_FAILED(EncodeAt(*tick, *unit.frame, emit));
        if (m_fillsGaps)
            m_previous = std::move(unit.frame);
        return S_OK;
    }

    HRESULT Finish(const UnitSink& emit) override { return Encode(nullptr, emit); }

private:
    /// Nothing for a frame whose tick is taken and that would be shown too late on the next.
    std::optional<int64_t> TickOf(int64_t time)
    {
        constexpr double kLatestTicks = 0.75;
        const double ticksPerUnit = av_q2d(Codec().framerate) / kUnitsPerSecond;
        const double exact = double(time) * ticksPerUnit;
        const double lead = exact - m_phase - double(m_nextTick);
        const bool jumps = IsDiscontinuity(std::llround(lead / ticksPerUnit));
        if (m_nextTick > 0 && !jumps)
            return lead < -kLatestTicks ? std::nullopt : std::optional(TickAfter(lead));

        // Counting from this frame keeps those that follow clear of the middle between two ticks.
        const int64_t tick = jumps ? m_nextTick : TickAfter(lead);
        m_phase = exact - double(tick);
        return tick;
    }

    int64_t TimeOf(int64_t tick) const { return av_rescale_q(tick, Codec().time_base, kReferenceTimeBase); }

    int64_t TickAfter(double lead) const { return m_nextTick + std::max<int64_t>(std::llround(lead), 0); }

    HRESULT Prepare(FramePtr& picture)
    {
        const AVCodecContext& codec = Codec();
        const bool isOdd = picture->width != codec.width || picture->height != codec.height;
        if (isOdd && (picture->width & ~1) == codec.width && (picture->height & ~1) == codec.height)
            picture = ViewOf(*picture, {0, 0, codec.width, codec.height});
        RETURN_IF_FAILED(m_scaler.Convert(picture));

        picture->pict_type = AV_PICTURE_TYPE_NONE;
        picture->quality = codec.global_quality;
        picture->sample_aspect_ratio = codec.sample_aspect_ratio;
        picture->interlaced_frame = codec.field_order != AV_FIELD_PROGRESSIVE;
        picture->top_field_first = codec.field_order == AV_FIELD_TT;
        return S_OK;
    }

    HRESULT EncodeAt(int64_t tick, AVFrame& picture, const UnitSink& emit)
    {
        picture.pts = tick;
        m_nextTick = tick + 1;
        return Encode(&picture, emit);
    }

    Scaler m_scaler;
    const bool m_fillsGaps;
    const std::function<int64_t()> m_bound;
    FramePtr m_previous; ///< Kept only to fill gaps with.
    int64_t m_nextTick = 0;
    double m_phase = 0; ///< In ticks: what the frames' times are ahead of their ticks.
};

} // namespace

HRESULT OpenVideoEncoding(EncoderSetup setup, const RawStream& input, ProcessorPtr& encoding)
{
    const CodecParametersPtr stream = DescribeOutput(setup, input);
    RETURN_HR_IF(VFW_E_UNSUPPORTED_VIDEO, !stream);
    const AVRational frameRate = OutputFrameRate(setup, input);
    if (setup.sizeLimit > 0)
        PrepareForSplitting(setup, *stream, av_q2d(frameRate));

    auto video = std::make_unique<VideoEncoding>(setup, *stream);
    HRESULT opened = video->Open(setup, *stream, frameRate);
    if (opened == VFW_E_INVALIDMEDIATYPE && setup.pass == EncoderPass::Second) {
        // A second pass refuses a bitrate that it cannot meet, where a single pass comes as near as it can.
        setup.pass = EncoderPass::Only;
        opened = video->Open(setup, *stream, frameRate);
    }
    RETURN_IF_FAILED(opened);
    encoding = std::move(video);
    return S_OK;
}
