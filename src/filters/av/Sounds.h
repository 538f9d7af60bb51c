// Allocating, cutting and converting audio frames. Their times are in 100 ns.
#pragma once

#include "filters/av/Handles.h"

#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
    uint64_t speakers = 0; ///< AV_CH_ bits; the usual ones for the number of channels when the source names none.
    AVSampleFormat samples = AV_SAMPLE_FMT_NONE;

    static SoundFormat Of(const AVFrame& frame);
    static SoundFormat Of(const AVCodecParameters& stream);
    bool operator==(const SoundFormat&) const = default;

    /// Both round to the nearest.
    int64_t TimeOf(int64_t count) const { return av_rescale(count, kReferenceTimeBase.den, sampleRate); }
    int64_t CountOf(int64_t time) const { return av_rescale(time, sampleRate, kReferenceTimeBase.den); }
};

HRESULT MakeSilence(const SoundFormat& format, int count, FramePtr& sound);

/// The length of the frames that a longer silence is made of, unless a stage has a length of its own.
inline constexpr int kSilenceFrameSamples = 4096;

/// Hands `count` samples of silence to `take`, a frame of at most `frameSamples` at a time, up to its first failure.
template <class Take>
HRESULT SendSilence(const SoundFormat& format, int64_t count, Take&& take, int frameSamples = kSilenceFrameSamples)
{
    for (; count > 0; count -= frameSamples) {
        FramePtr silence;
        RETURN_IF_FAILED(MakeSilence(format, int(std::min<int64_t>(count, frameSamples)), silence));
        RETURN_IF_FAILED(take(std::move(silence)));
    }
    return S_OK;
}

/// Keeps the samples from time `start` up to time `stop`, and empties the pointer when there are none.
HRESULT CutSound(FramePtr& sound, int64_t start, int64_t stop);

/// Brings sound of any rate, layout and sample format to one format.
class Resampler {
public:
    explicit Resampler(const SoundFormat& target) : m_target(target) {}

    /// Replaces the frame, unless it has the format already. A change of rate holds samples back, at times all.
    HRESULT Convert(FramePtr& sound);
    /// The samples still held back, which may be none.
    HRESULT Drain(FramePtr& sound);

private:
    HRESULT Prepare(const SoundFormat& source);
    HRESULT Run(const AVFrame* input, FramePtr& output);

    SoundFormat m_source;
    SoundFormat m_target;
    AvPtr<SwrContext, swr_free> m_context;
};
