#pragma once

#include "filters/av/Sounds.h"
#include "filters/decoders/Decoder.h"

/// Delivers the segment's sound, cut to the sample, as 16-bit PCM of one or two channels.
class AudioDecoder final : public Decoder {
public:
    static MediaTypes OutputTypes(const AVCodecParameters& stream);

    AudioDecoder(const CUnitInputPin& input, const SoundFormat& output)
        : Decoder(input), m_output(output), m_resampler(output)
    {}

    HRESULT Finish(const UnitSink& emit) override;

private:
    HRESULT OnFrame(FramePtr sound, const UnitSink& emit) override;
    /// Sound that the codec has not timed, as what it held back, which follows on from the sound before.
    HRESULT EmitNext(FramePtr sound, const UnitSink& emit);
    HRESULT EmitWithinSegment(FramePtr sound, const UnitSink& emit);

    const SoundFormat m_output;
    Resampler m_resampler;
    int64_t m_nextInputTime = 0;
    int64_t m_nextOutputTime = 0;
};
