#include "filters/transforms/FrameRateCorrector.h"

#include "filters/av/MediaTypes.h"
#include "filters/transforms/JumpAbsorber.h"

#include <algorithm>

namespace {

constexpr double kLowestRate = 0.001;
constexpr double kHighestRate = 1000;

/// Halving a rate puts every other picture midway between two ticks, where rounded timestamps must not decide.
constexpr int64_t kTieBreak = kUnitsPerSecond / 1500;

class RateConverter final : public Processor {
public:
    RateConverter(const CUnitInputPin& input, AVRational rate) : m_input(input), m_jumps(input), m_tick(av_inv_q(rate))
    {}

    HRESULT Process(Unit unit, const UnitSink& emit) override
    {
        const int64_t time = m_jumps.Correct(unit.frame->pts, m_expected);
        if (m_held)
            RETURN_IF_FAILED(RepeatUntil(TickNearest(time + kTieBreak), emit));
        // The next picture is held up to its own time. Until then, a duration longer than a jump tells nothing of
        // where it should be, since a still may last for minutes and a damaged duration for ever.
        m_end = av_sat_add64(time, unit.frame->pkt_duration);
        m_expected = std::min(m_end, av_sat_add64(time, JumpAbsorber::kShortestJump));
        m_held = std::move(unit.frame);
        return S_OK;
    }

    /// The last picture stays for its duration, up to the segment's bound.
    HRESULT Finish(const UnitSink& emit) override
    {
        return m_held ? RepeatUntil(std::max<int64_t>(TickNearest(m_end), 1), emit) : S_OK;
    }

private:
    int64_t TickNearest(int64_t time) const { return av_rescale_q(time, kReferenceTimeBase, m_tick); }
    int64_t TimeOf(int64_t tick) const { return av_rescale_q(tick, m_tick, kReferenceTimeBase); }

    HRESULT RepeatUntil(int64_t tick, const UnitSink& emit)
    {
        for (tick = std::min(tick, TickNearest(m_input.Bound())); m_nextTick < tick; ++m_nextTick) {
            FramePtr picture = Clone(*m_held);
            picture->pts = TimeOf(m_nextTick);
            picture->pkt_duration = TimeOf(m_nextTick + 1) - picture->pts;
            RETURN_IF_FAILED(emit(std::move(picture)));
        }
        return S_OK;
    }

    const CUnitInputPin& m_input;
    JumpAbsorber m_jumps;
    const AVRational m_tick;
    FramePtr m_held;
    int64_t m_end = 0;
    int64_t m_expected = 0;
    int64_t m_nextTick = 0;
};

} // namespace

STDMETHODIMP CFrameRateCorrector::SetFrameRate(double framesPerSecond)
{
    const bool isValid = framesPerSecond >= kLowestRate && framesPerSecond <= kHighestRate;
    return isValid ? Store(m_rate, ToFrameRate(framesPerSecond)) : E_INVALIDARG;
}

MediaTypes CFrameRateCorrector::OutputTypes()
{
    return {ToMediaType(*InputStream(), m_rate.value_or(InputFrameRate()))};
}

HRESULT CFrameRateCorrector::Open(ProcessorPtr& processor)
{
    const AVRational rate = FrameRateOf(Output().Type());
    RETURN_HR_IF(VFW_E_INVALIDMEDIATYPE, rate.num <= 0);
    processor = std::make_unique<RateConverter>(Input(), rate);
    return S_OK;
}
