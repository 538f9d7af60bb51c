#pragma once

#include "filters/av/Handles.h"

#include <deque>
#include <vector>

using PacketQueue = std::deque<PacketPtr>;

/// Brings the packets of several streams into the order of their decoding times. It never makes a sender wait: a
/// stream that falls too far behind is passed over instead.
class Interleaver {
public:
    explicit Interleaver(size_t streamCount) : m_streams(streamCount) {}

    /// Makes up the times that the packet lacks. `delay` is the number of frames by which decoding precedes showing.
    void Push(size_t stream, PacketPtr packet, int delay);
    void End(size_t stream) { m_streams[stream].ended = true; }

    /// The next packet, with its stream_index; null while that is not certain.
    PacketPtr Pop();
    bool HaveAllEnded() const;

private:
    struct Stream {
        PacketQueue packets;
        int64_t nextTime = AV_NOPTS_VALUE;
        bool ended = false;
    };

    bool MustWaitFor(const Stream& stream) const;

    std::vector<Stream> m_streams;
    size_t m_bytes = 0;
};

/// The memory that a waiting packet takes.
size_t FootprintOf(const AVPacket& packet);
