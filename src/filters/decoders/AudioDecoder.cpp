/*
 * Turns decoded frames into PCM and keeps the sound continuous to the end of the stream. Two
 * clocks run side by side: m_nextInputTime times frames that come without a time, and
 * m_nextOutputTime marks where the converted sound ends. OnFrame moves both, while Finish uses the
 * second to place the resampler's tail and any silence after it.
 */
#include "filters/decoders/AudioDecoder.h"

#include "filters/av/MediaTypes.h"

#include <algorithm>

MediaTypes AudioDecoder::OutputTypes(const AVCodecParameters& stream)
{
    const CodecParametersPtr pcm = NewCodecParameters();
    pcm->codec_type = AVMEDIA_TYPE_AUDIO;
    pcm->codec_id = AV_CODEC_ID_PCM_S16LE;
    pcm->format = AV_SAMPLE_FMT_S16;
    pcm->sample_rate = stream.sample_rate;
    // Six channels become stereo, and mono stays mono.
    av_channel_layout_default(&pcm->ch_layout, std::min(stream.ch_layout.nb_channels, 2));
    return {ToMediaType(*pcm)};
}

HRESULT AudioDecoder::Finish(const UnitSink& emit)
{
    // This comes first because the codec's last frames still pass through OnFrame and the
    // resampler.
    RETURN_IF_FAILED(Decoder::Finish(emit));
    FramePtr tail;
    RETURN_IF_FAILED(m_resampler.Drain(tail));
    RETURN_IF_FAILED(EmitNext(std::move(tail), emit));

    // Damage that the codec skipped is silent for as long as the stream lasts.
    const int64_t end = PacketsEnd();
    // With packets up to 10 s, sound that ends at 9.6 s is left so, but sound that ends at 9.4 s
    // gets 0.6 s of silence.
    if (end - m_nextOutputTime <= kLongestShortfall)
        return S_OK;
    return SendSilence(m_output, m_output.CountOf(end - m_nextOutputTime),
                       [&](FramePtr silence) { return EmitNext(std::move(silence), emit); });
}

HRESULT AudioDecoder::OnFrame(FramePtr sound, const UnitSink& emit)
{
    const SoundFormat format = SoundFormat::Of(*sound);
    if (format.sampleRate <= 0)
        return S_OK;
    if (sound->pts == AV_NOPTS_VALUE)
        sound->pts = m_nextInputTime;
    sound->pkt_duration = format.TimeOf(sound->nb_samples);
    m_nextInputTime = av_sat_add64(sound->pts, sound->pkt_duration);

    // A format that cannot be converted comes from a damaged header.
    const HRESULT converted = m_resampler.Convert(sound);
    // Other failures drop this frame alone. m_nextInputTime has already moved past it, so untimed
    // sound after it keeps its place.
    if (FAILED(converted))
        return converted == E_OUTOFMEMORY ? converted : S_OK;
    m_nextOutputTime = av_sat_add64(sound->pts, sound->pkt_duration);
    return EmitWithinSegment(std::move(sound), emit);
}

HRESULT AudioDecoder::EmitNext(FramePtr sound, const UnitSink& emit)
{
    sound->pts = m_nextOutputTime;
    m_nextOutputTime = av_sat_add64(m_nextOutputTime, m_output.TimeOf(sound->nb_samples));
    return EmitWithinSegment(std::move(sound), emit);
}

HRESULT AudioDecoder::EmitWithinSegment(FramePtr sound, const UnitSink& emit)
{
    RETURN_IF_FAILED(CutSound(sound, 0, Bound()));
    return sound ? emit(std::move(sound)) : S_OK;
}
