#pragma once

#include "filters/sources/Container.h"

#include <deque>

/// What an audio decoder is given before the first sample that counts, and after the last.
inline constexpr int64_t kAudioPreroll = kUnitsPerSecond / 2;

/// The packets from which a segment can be decoded; the container continues after them.
struct LeadIn {
    std::deque<TimedPacket> packets;
    /// The segment's start, or that of the key frame before it.
    int64_t start = 0;
};

enum class StartAt { Time, KeyFrame };

/// The first of the tracks leads: it is the video track, if there is one.
HRESULT FindLeadIn(Container& container, std::span<const size_t> tracks, int64_t time, StartAt startAt, LeadIn& leadIn);
