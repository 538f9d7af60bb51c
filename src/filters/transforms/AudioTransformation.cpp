/*
 * Converts PCM sound to the format of the output type and lays it on an unbroken time line counted
 * in samples. Each frame is cut at the segment's bound, gets its time corrected against the
 * samples taken so far, and is padded with silence or trimmed before it reaches the resampler.
 * What comes out is stamped from a second count, so output times never depend directly on the
 * input's timestamps.
 */
#include "filters/transforms/AudioTransformation.h"

#include "filters/av/MediaTypes.h"
#include "filters/av/Sounds.h"
#include "filters/decoders/AudioDecoder.h"
#include "filters/transforms/JumpAbsorber.h"

#include <algorithm>

namespace {

/// Containers round their timestamps. Less than this is no gap, and nobody notices it against the picture.
constexpr int64_t kTolerance = 30 * kUnitsPerSecond / 1000;

class SoundConverter final : public Processor {
public:
    SoundConverter(const CUnitInputPin& input, const SoundFormat& output)
        : m_input(input), m_jumps(input), m_output(output), m_resampler(output)
    {}

    HRESULT Process(Unit unit, const UnitSink& emit) override
    {
        FramePtr sound = std::move(unit.frame);
        RETURN_IF_FAILED(CutSound(sound, 0, m_input.Bound()));
        if (!sound)
            return S_OK;

        const SoundFormat format = SoundFormat::Of(*sound);
        // With 48,000 samples taken at 48 kHz this is 10,000,000. A frame at 10,200,000 is within
        // the tolerance and follows on directly; one at 10,400,000 first gets 40 ms of silence,
        // 1,920 samples.
        const int64_t expected = format.TimeOf(m_taken);
        sound->pts = m_jumps.Correct(sound->pts, expected);
        // The first sound is padded however small its gap, as the output has to begin at 0. The
        // bound keeps a late timestamp from adding silence past the segment's end.
        if (m_taken == 0 || sound->pts > expected + kTolerance)
            RETURN_IF_FAILED(FillUntil(std::min(sound->pts, m_input.Bound()), format, emit));
        else if (sound->pts < expected - kTolerance)
            RETURN_IF_FAILED(CutSound(sound, expected, kEndless));
        // Nothing is left when the whole frame lies before the expected time.
        return sound ? Convert(std::move(sound), emit) : S_OK;
    }

    HRESULT Finish(const UnitSink& emit) override
    {
        FramePtr tail;
        RETURN_IF_FAILED(m_resampler.Drain(tail));
        return Emit(std::move(tail), emit);
    }

private:
    HRESULT FillUntil(int64_t time, const SoundFormat& format, const UnitSink& emit)
    {
        return SendSilence(format, format.CountOf(time) - m_taken,
                           [&](FramePtr silence) { return Convert(std::move(silence), emit); });
    }

    HRESULT Convert(FramePtr sound, const UnitSink& emit)
    {
        // Counted before resampling, which changes the number of samples. Silence passes through
        // here too, so it moves the expected time on.
        m_taken += sound->nb_samples;
        RETURN_IF_FAILED(m_resampler.Convert(sound));
        return Emit(std::move(sound), emit);
    }

    HRESULT Emit(FramePtr sound, const UnitSink& emit)
    {
        if (sound->nb_samples == 0)
            return S_OK;
        sound->pts = m_output.TimeOf(m_emitted);
        m_emitted += sound->nb_samples;
        // The difference of two times taken from the running total, so each frame ends exactly
        // where the next begins and rounding does not add up.
        sound->pkt_duration = m_output.TimeOf(m_emitted) - sound->pts;
        return emit(std::move(sound));
    }

    const CUnitInputPin& m_input;
    JumpAbsorber m_jumps;
    const SoundFormat m_output;
    Resampler m_resampler;
    // Counts of samples.
    int64_t m_taken = 0;
    int64_t m_emitted = 0;
};

bool IsUsablePcm(const CMediaType& type)
{
    const CodecParametersPtr stream =
        type.majortype == MEDIATYPE_Audio && IsRaw(type) ? ToCodecParameters(type) : nullptr;
    return stream && stream->sample_rate > 0 && stream->ch_layout.nb_channels > 0;
}

} // namespace

STDMETHODIMP CAudioTransformation::SetOutputType(const AM_MEDIA_TYPE* type)
try {
    RETURN_IF_NULL(type);
    const AVCodecID codec = IsUsablePcm(*type) ? CodecOf(*type) : AV_CODEC_ID_NONE;
    // An unusable type arrives here as AV_CODEC_ID_NONE and is refused as well.
    RETURN_HR_IF(VFW_E_TYPE_NOT_ACCEPTED, codec != AV_CODEC_ID_PCM_S16LE && codec != AV_CODEC_ID_PCM_U8);
    return Store(m_outputType, CMediaType(*type));
}
CATCH_RETURN()

bool CAudioTransformation::AcceptsInput(const CMediaType& type)
{
    return IsUsablePcm(type);
}

MediaTypes CAudioTransformation::OutputTypes()
{
    return m_outputType ? MediaTypes{*m_outputType} : AudioDecoder::OutputTypes(*ToCodecParameters(Input().Type()));
}

HRESULT CAudioTransformation::Open(ProcessorPtr& processor)
{
    processor = std::make_unique<SoundConverter>(Input(), SoundFormat::Of(*ToCodecParameters(Output().Type())));
    return S_OK;
}
