#include "filters/av/Sounds.h"
#include "filters/encoders/Encoding.h"

#include <algorithm>

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace {

constexpr int kUsualFrameSize = 1024;
/// How far the time of a frame may stray from the count of samples before it, since containers round their times.
constexpr int64_t kJitter = kUnitsPerSecond / 25;

/// Makes one unbroken run of samples from time 0, since most containers play sound without looking at its times:
/// gaps are filled with silence and overlaps are cut.
class AudioEncoding final : public Encoding {
public:
    AudioEncoding(const SoundFormat& format, std::function<int64_t()> bound)
        : m_format(format), m_bound(std::move(bound)), m_resampler(format),
          m_waiting(Allocated(av_audio_fifo_alloc(format.samples, format.channels, kUsualFrameSize)))
    {}

    HRESULT Open(const EncoderSetup& setup, const AVCodecParameters& stream)
    {
        CodecContextPtr context = NewContext(setup, stream);
        context->time_base = {1, stream.sample_rate};
        return OpenCodec(setup, std::move(context));
    }

    HRESULT Process(Unit unit, const UnitSink& emit) override
    {
        RETURN_IF_FAILED(m_resampler.Convert(unit.frame));
        const int64_t expected = m_format.TimeOf(m_encoded + WaitingCount()) + m_timeShift;
        const int64_t lead = av_sat_sub64(unit.frame->pts, expected);
        const bool isFirst = m_encoded + WaitingCount() == 0;

        if (IsDiscontinuity(lead))
            m_timeShift += lead;
        else if (lead > (isFirst ? 0 : kJitter))
            RETURN_IF_FAILED(AppendSilence(m_format.CountOf(lead), emit));
        else if (lead < (isFirst ? 0 : -kJitter))
            RETURN_IF_FAILED(CutSound(unit.frame, expected, kEndless));
        // Sound that follows on after a discontinuity may reach past the segment.
        const int64_t room = Room();
        if (!unit.frame || room <= 0)
            return S_OK;
        unit.frame->nb_samples = int(std::min<int64_t>(unit.frame->nb_samples, room));
        return Append(*unit.frame, emit);
    }

    HRESULT Finish(const UnitSink& emit) override
    {
        FramePtr rest;
        RETURN_IF_FAILED(m_resampler.Drain(rest));
        RETURN_IF_FAILED(Append(*rest, emit));
        if (WaitingCount() > 0)
            RETURN_IF_FAILED(EncodeWaiting(WaitingCount(), emit));
        return Encode(nullptr, emit);
    }

private:
    struct FifoDeleter {
        void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
    };

    static void** PlanesOf(const AVFrame& sound) { return reinterpret_cast<void**>(sound.extended_data); }
    int WaitingCount() const { return av_audio_fifo_size(m_waiting.get()); }
    /// The samples that the segment still has room for, beyond those encoded or waiting.
    int64_t Room() const { return m_format.CountOf(m_bound()) - m_encoded - WaitingCount(); }

    HRESULT AppendSilence(int64_t count, const UnitSink& emit)
    {
        return SendSilence(
            m_format, std::min(count, Room()), [&](FramePtr silence) { return Append(*silence, emit); },
            kUsualFrameSize);
    }

    HRESULT Append(const AVFrame& sound, const UnitSink& emit)
    {
        if (sound.nb_samples > 0)
            RETURN_IF_AV_FAILED(av_audio_fifo_write(m_waiting.get(), PlanesOf(sound), sound.nb_samples));
        const int frameSize = Codec().frame_size > 0 ? Codec().frame_size : kUsualFrameSize;
        while (WaitingCount() >= frameSize)
            RETURN_IF_FAILED(EncodeWaiting(frameSize, emit));
        return S_OK;
    }

    HRESULT EncodeWaiting(int count, const UnitSink& emit)
    {
        FramePtr sound;
        RETURN_IF_FAILED(MakeSilence(m_format, count, sound));
        RETURN_IF_AV_FAILED(av_audio_fifo_read(m_waiting.get(), PlanesOf(*sound), count));
        sound->pts = std::exchange(m_encoded, m_encoded + count);
        return Encode(sound.get(), emit);
    }

    const SoundFormat m_format;
    const std::function<int64_t()> m_bound;
    Resampler m_resampler;
    const std::unique_ptr<AVAudioFifo, FifoDeleter> m_waiting;
    int64_t m_encoded = 0;   ///< In samples.
    int64_t m_timeShift = 0; ///< The sum of the input's discontinuities.
};

} // namespace

HRESULT OpenAudioEncoding(const EncoderSetup& setup, const RawStream& input, ProcessorPtr& encoding)
{
    const CodecParametersPtr stream = DescribeOutput(setup, input);
    RETURN_HR_IF(VFW_E_UNSUPPORTED_AUDIO, !stream || stream->sample_rate <= 0 || stream->ch_layout.nb_channels <= 0);

    auto audio = std::make_unique<AudioEncoding>(SoundFormat::Of(*stream), setup.bound);
    RETURN_IF_FAILED(audio->Open(setup, *stream));
    encoding = std::move(audio);
    return S_OK;
}
