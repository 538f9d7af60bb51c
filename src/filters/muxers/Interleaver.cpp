/*
 * Merges the queues of several streams by decoding time, within a limit on memory. Push completes
 * a packet's times from its predecessor in the same stream, and Pop takes the earliest front once
 * no stream is worth waiting for. Both keep m_bytes equal to the footprint of all queued packets,
 * which decides how long to wait. There is no lock, so calls must not overlap.
 */
#include "filters/muxers/Interleaver.h"

#include <algorithm>

namespace {

constexpr size_t kMaxBytes = 32 << 20;
// A file cannot begin well without the codec headers of every stream, which come with its first packet.
constexpr size_t kMaxBytesBeforeFirstPacket = 256 << 20;

// Given only pts 100, duration 40 and delay 2, a first packet gets dts 20.
void CompleteTimes(AVPacket& packet, int64_t expected, int delay)
{
    const bool isFirst = expected == AV_NOPTS_VALUE;
    if (packet.dts == AV_NOPTS_VALUE && packet.pts == AV_NOPTS_VALUE)
        packet.dts = isFirst ? 0 : expected;
    else if (packet.dts == AV_NOPTS_VALUE)
        packet.dts = isFirst || delay == 0 ? packet.pts - delay * packet.duration : std::min(expected, packet.pts);
    // AV_NOPTS_VALUE is the lowest int64_t, so this also fills in a missing pts.
    packet.pts = std::max(packet.pts, packet.dts);
}

} // namespace

size_t FootprintOf(const AVPacket& packet)
{
    constexpr size_t kBookkeeping = 256;
    return size_t(packet.size) + kBookkeeping;
}

void Interleaver::Push(size_t stream, PacketPtr packet, int delay)
{
    Stream& target = m_streams[stream];
    CompleteTimes(*packet, target.nextTime, delay);
    target.nextTime = av_sat_add64(packet->dts, packet->duration);
    packet->stream_index = int(stream);
    m_bytes += FootprintOf(*packet);
    target.packets.push_back(std::move(packet));
}

PacketPtr Interleaver::Pop()
{
    PacketQueue* earliest = nullptr;
    for (Stream& stream : m_streams) {
        // One such stream holds back all others, since its next packet may be the earliest.
        if (MustWaitFor(stream))
            return nullptr;
        if (!stream.packets.empty() && (!earliest || stream.packets.front()->dts < earliest->front()->dts))
            earliest = &stream.packets;
    }
    if (!earliest)
        return nullptr;

    PacketPtr packet = std::move(earliest->front());
    earliest->pop_front();
    // Matches the sum in Push only if the packet's size has not changed while queued.
    m_bytes -= FootprintOf(*packet);
    return packet;
}

bool Interleaver::HaveAllEnded() const
{
    return std::ranges::all_of(m_streams, &Stream::ended);
}

bool Interleaver::MustWaitFor(const Stream& stream) const
{
    const size_t patience = stream.nextTime == AV_NOPTS_VALUE ? kMaxBytesBeforeFirstPacket : kMaxBytes;
    return stream.packets.empty() && !stream.ended && m_bytes < patience;
}
