/*
 * Passes the packets of one track to a connected pin, chosen or cut for a segment and timed from
 * its start. Begin sets the segment; Offer then sends each packet one of three ways, by what the
 * pin's peer takes: raw sound is cut to the sample, a decoder also gets the run-up, and anything
 * else gets whole packets picked by time. All ways meet in Send, and after End further packets are
 * ignored.
 */
#include "filters/sources/Feed.h"

#include "filters/av/MediaTypes.h"
#include "filters/av/Sounds.h"
#include "filters/sources/LeadIn.h"
#include "platform/filterbase/Topology.h"

#include <algorithm>

namespace {

bool FeedsDecoder(const CBasePin& pin)
{
    // Looks just one filter downstream: a peer with an output that offers a raw type counts as a
    // decoder.
    const ComPtr<IBaseFilter> next = FilterOf(*pin.Peer());
    const auto offersRaw = [](const ComPtr<IPin>& output) { return std::ranges::any_of(TypesOf(*output), IsRaw); };
    return next && std::ranges::any_of(PinsOf(*next, PINDIR_OUTPUT), offersRaw);
}

} // namespace

Feed::Feed(CUnitOutputPin& pin, const Track& track, size_t trackNumber)
    : m_pin(pin), m_track(track), m_trackNumber(trackNumber), m_use(IsRaw(pin.Type())   ? Use::Pcm
                                                                    : FeedsDecoder(pin) ? Use::Decoded
                                                                                        : Use::Copied)
{}

void Feed::Begin(const Segment& segment)
{
    m_segment = segment;
    // What follows cuts at a stop before the duration, and otherwise leaves a second's slack.
    m_pin.DeliverNewSegment(segment.start, segment.stop == kEndless ? segment.bound : segment.stop);
}

HRESULT Feed::Offer(TimedPacket timed)
{
    RETURN_HR_IF(S_OK, m_hasEnded);
    const int64_t overrun = m_use == Use::Decoded && m_track.IsAudio() ? kAudioPreroll : 0;
    // Decode times are compared, since a picture shown after the stop may be followed by one shown
    // before it. With a stop at 10 s, decoded audio ends at a decode time of 10.5 s.
    if (timed.decodeTime - overrun >= m_segment.stop)
        return End();

    if (m_use == Use::Pcm)
        return OfferPcm(std::move(timed));
    if (m_use == Use::Copied && timed.showTime >= m_segment.bound)
        return S_OK;
    if (IsCopiedVideo())
        return OfferCopiedVideo(std::move(timed));
    // The packet's middle decides: for a start of 1000, one at 980 lasting 50 is kept and one
    // lasting 30 is early.
    const bool isEarly = timed.showTime + timed.packet->duration / 2 < m_segment.start && !m_segment.keepsRunUp;
    return isEarly && m_use == Use::Copied ? S_OK : Send(std::move(timed));
}

HRESULT Feed::End()
{
    return std::exchange(m_hasEnded, true) ? S_OK : m_pin.Send({});
}

HRESULT Feed::OfferCopiedVideo(TimedPacket timed)
{
    // What precedes the first key frame, in the file or on the screen, refers to pictures that are not there.
    m_hasKeyFrame = m_hasKeyFrame || timed.IsKey();
    RETURN_HR_IF(S_OK, !m_hasKeyFrame || (timed.showTime < m_segment.start && !m_segment.keepsRunUp));

    // With a stop of 100 and show times 90, 120, 95, 110, the 120 waits until 95 releases both in
    // decode order, and 110 is never sent.
    const bool isInside = timed.showTime < m_segment.stop;
    m_held.push_back(std::move(timed));
    if (isInside) {
        for (TimedPacket& held : std::exchange(m_held, {}))
            RETURN_IF_FAILED(Send(std::move(held)));
    }
    return S_OK;
}

HRESULT Feed::OfferPcm(TimedPacket timed)
{
    AVPacket& packet = *timed.packet;
    const SoundFormat format = SoundFormat::Of(*m_track.codec);
    const int blockSize = format.channels * av_get_bits_per_sample(m_track.codec->codec_id) / 8;
    const auto samplesBefore = [&](int64_t time) {
        const int64_t count = format.CountOf(av_sat_sub64(time, timed.showTime));
        return int(std::clamp<int64_t>(count, 0, packet.size / blockSize));
    };
    const int first = samplesBefore(m_segment.start);
    const int64_t stop = std::min(m_segment.stop, m_segment.bound);
    // At 48 kHz, a packet at 1.00 s cut to 1.05 s until 1.08 s has first = 2400 and count = 3840 -
    // 2400 = 1440.
    const int count = (stop == kEndless ? packet.size / blockSize : samplesBefore(stop)) - first;
    RETURN_HR_IF(S_OK, count <= 0);

    packet.data += first * blockSize;
    packet.size = count * blockSize;
    packet.pts = packet.dts = timed.showTime + format.TimeOf(first);
    packet.duration = format.TimeOf(count);
    return Send(std::move(timed));
}

HRESULT Feed::Send(TimedPacket timed)
{
    for (int64_t* time : {&timed.packet->pts, &timed.packet->dts}) {
        if (*time != AV_NOPTS_VALUE)
            *time -= m_segment.start;
    }
    timed.packet->time_base = kReferenceTimeBase;
    return m_pin.Send(std::move(timed.packet));
}
