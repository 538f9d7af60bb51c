/*
 * Describes, allocates, cuts and resamples audio frames. Formats are normalized first, so that
 * comparing two of them decides whether any conversion is needed. The resampler builds its context
 * when the source format changes and keeps none when source and target are equal. Since it may
 * hold samples back between calls, Convert moves the times accordingly and Drain fetches the rest
 * at the end.
 */
#include "filters/av/Sounds.h"

#include <algorithm>
#include <vector>

namespace {

SoundFormat MakeFormat(int sampleRate, const AVChannelLayout& layout, int samples)
{
    // One or two channels are mono or stereo, whichever speakers they are said to be for.
    AVChannelLayout named = layout;
    if (layout.order != AV_CHANNEL_ORDER_NATIVE || layout.nb_channels <= 2)
        av_channel_layout_default(&named, layout.nb_channels);
    // Without a default layout for the count, the lowest bits stand in, one for each channel: 3
    // channels would give 0b111. A shift by 64 or more is undefined, hence the limit.
    const uint64_t speakers = named.order == AV_CHANNEL_ORDER_NATIVE ? named.u.mask
                              : layout.nb_channels < 64              ? (uint64_t(1) << layout.nb_channels) - 1
                                                                     : 0;
    return {sampleRate, layout.nb_channels, speakers, AVSampleFormat(samples)};
}

AVChannelLayout LayoutOf(const SoundFormat& format)
{
    // FFmpeg accepts a native layout if the mask has as many bits as there are channels. Such a
    // layout owns no memory and needs no release.
    return {AV_CHANNEL_ORDER_NATIVE, format.channels, {format.speakers}};
}

HRESULT Allocate(const SoundFormat& format, int count, FramePtr& sound)
{
    sound = NewFrame();
    sound->sample_rate = format.sampleRate;
    sound->ch_layout = LayoutOf(format);
    sound->format = format.samples;
    sound->nb_samples = count;
    // The buffer's size follows from the fields above, so they must be set before this call.
    return ResultFromAv(av_frame_get_buffer(sound.get(), 0));
}

} // namespace

SoundFormat SoundFormat::Of(const AVFrame& frame)
{
    return MakeFormat(frame.sample_rate, frame.ch_layout, frame.format);
}

SoundFormat SoundFormat::Of(const AVCodecParameters& stream)
{
    return MakeFormat(stream.sample_rate, stream.ch_layout, stream.format);
}

HRESULT MakeSilence(const SoundFormat& format, int count, FramePtr& sound)
{
    RETURN_IF_FAILED(Allocate(format, count, sound));
    // Silence is not zero bytes in every format: unsigned 8-bit samples rest at 0x80. The frame's
    // time is left for the caller to set.
    return ResultFromAv(av_samples_set_silence(sound->extended_data, 0, count, format.channels, format.samples));
}

HRESULT CutSound(FramePtr& sound, int64_t start, int64_t stop)
{
    // Without this, an empty frame would pass the whole-frame test below and be kept.
    if (sound->nb_samples == 0) {
        sound.reset();
        return S_OK;
    }

    const SoundFormat format = SoundFormat::Of(*sound);
    const int64_t end = av_sat_add64(sound->pts, format.TimeOf(sound->nb_samples));
    const auto indexAt = [&](int64_t time) {
        // Clamping puts times outside the frame on its first or last edge. In 1024 samples at
        // 48000 Hz from time 0, start 50000 and stop 100000 give indexes 240 and 480. Adjoining
        // cuts round their common time alike, so no sample is lost or doubled.
        return int(format.CountOf(std::clamp(time, sound->pts, end) - sound->pts));
    };
    const int first = indexAt(start);
    const int count = indexAt(stop) - first;

    FramePtr part;
    if (count == sound->nb_samples)
        return S_OK;
    if (count > 0) {
        RETURN_IF_FAILED(Allocate(format, count, part));
        av_samples_copy(part->extended_data, sound->extended_data, 0, first, count, format.channels, format.samples);
        part->pts = std::max(sound->pts, start);
        part->pkt_duration = format.TimeOf(count);
    }
    // When nothing is left, or stop lies before start, the part is still null and empties the
    // caller's pointer.
    sound = std::move(part);
    return S_OK;
}

HRESULT Resampler::Convert(FramePtr& sound)
{
    const SoundFormat source = SoundFormat::Of(*sound);
    if (source != m_source)
        RETURN_IF_FAILED(Prepare(source));
    if (!m_context)
        return S_OK;

    // Moved away first, because Run puts its output into the same pointer.
    const FramePtr input = std::move(sound);
    // Asked before Run changes it. The output begins with these older samples, so 240 of them at
    // 48000 Hz put its time 50000 before the input's.
    const int64_t heldBack = swr_get_delay(m_context.get(), kReferenceTimeBase.den);
    RETURN_IF_FAILED(Run(input.get(), sound));
    sound->pts = av_sat_sub64(input->pts, heldBack);
    return S_OK;
}

HRESULT Resampler::Drain(FramePtr& sound)
{
    sound = NewFrame();
    return m_context ? Run(nullptr, sound) : S_OK;
}

HRESULT Resampler::Prepare(const SoundFormat& source)
{
    // The source is recorded again only on success, so a failed attempt is repeated at the next
    // Convert.
    m_source = {};
    m_context.reset();
    if (source != m_target) {
        AVChannelLayout from = LayoutOf(source);
        AVChannelLayout to = LayoutOf(m_target);
        SwrContext* context = nullptr;
        RETURN_IF_AV_FAILED(swr_alloc_set_opts2(&context, &to, m_target.samples, m_target.sampleRate, &from,
                                                source.samples, source.sampleRate, 0, nullptr));
        decltype(m_context) owner(context);
        // Mixing down keeps the loudness of the whole; one channel goes to each speaker at its own level.
        if (source.channels == 1) {
            // One gain for each target channel, with a stride of one source channel. The matrix
            // must be set before swr_init.
            const std::vector<double> each(m_target.channels, 1.0);
            RETURN_IF_AV_FAILED(swr_set_matrix(context, each.data(), 1));
        }
        RETURN_IF_AV_FAILED(swr_init(context));
        m_context = std::move(owner);
    }
    m_source = source;
    return S_OK;
}

HRESULT Resampler::Run(const AVFrame* input, FramePtr& output)
{
    const int count = input ? input->nb_samples : 0;
    const int room = swr_get_out_samples(m_context.get(), count);
    RETURN_IF_AV_FAILED(room);
    // The bound can be 0, and av_frame_get_buffer refuses a frame of no samples; the extra one
    // avoids that.
    RETURN_IF_FAILED(Allocate(m_target, room + 1, output));

    const auto planes = input ? const_cast<const uint8_t**>(input->extended_data) : nullptr;
    const int made = swr_convert(m_context.get(), output->extended_data, output->nb_samples, planes, count);
    RETURN_IF_AV_FAILED(made);
    // The bound is usually higher than what was made, and 0 is a valid outcome while samples are
    // held back.
    output->nb_samples = made;
    output->pkt_duration = m_target.TimeOf(made);
    return S_OK;
}
