// What travels between the filters of this module.
#pragma once

#include "filters/av/Handles.h"

#include <functional>
#include <limits>

/// A packet or a frame. Its times (pts, dts, duration; pts and pkt_duration of a frame) are in 100 ns from the
/// segment's start, and negative for what precedes it. A frame always has a pts and fits the connection's media type.
struct Unit {
    Unit() = default;
    Unit(PacketPtr content) : packet(std::move(content)) {}
    Unit(FramePtr content) : frame(std::move(content)) {}

    /// A unit without content ends the stream.
    bool IsEnd() const { return !packet && !frame; }
    size_t Bytes() const;

    PacketPtr packet;
    FramePtr frame;
    /// On the first unit of an encoder, or on the end when there was none: the stream as the opened codec describes it.
    CodecParametersPtr headers;
};

/// Takes the units of one stream, the end among them. VFW_E_WRONG_STATE tells the sender to stop without complaint:
/// the graph is stopping or flushing, or a failure has been reported further down.
using UnitSink = std::function<HRESULT(Unit)>;

/// The length of a segment that runs to the end of the source.
inline constexpr int64_t kEndless = std::numeric_limits<int64_t>::max();

/// In 100 ns. A stream that names no rate counts as 25 frames a second.
int64_t FrameDurationAt(AVRational frameRate);
