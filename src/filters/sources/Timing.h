// What can be learnt about a container's times without reading all of it. They are in 100 ns.
#pragma once

#include "filters/sources/AvInput.h"
#include "filters/sources/Track.h"

#include <optional>

/// The timestamp at which the first track begins. Sets the start of each track.
int64_t FindOrigin(const AvInput& input, Tracks& tracks);

/// Whether the first packets of the track go on from its first timestamp over some seconds, or at least do not
/// contradict it, where damage would have left that one alone. Reads from where the input is, which should be the
/// beginning, and as far as it takes.
bool StartsWithItsPackets(AvInput& input, const Track& track);

/// From the origin to where the packets in the last part of the file end, as far as they agree with each other; nullopt
/// where they do not tell it for each track, even from a larger part, or the container cannot be read from there. Moves
/// the read position.
std::optional<int64_t> EndOfLastPackets(AvInput& input, const Tracks& tracks, int64_t origin, int64_t fileSize);

/// From the origin to the end of the longest track; 0 where the container does not know.
int64_t StatedDuration(const AvInput& input, const Tracks& tracks, int64_t origin);

/// Whether the track's timestamps rise evenly at a number of places across the file. Moves the read position.
bool RunsSteadily(AvInput& input, const Track& track, int64_t fileSize);

/// How long the track lasts by the bytes that its packets take at a number of places across the file, for sound whose
/// reader times it by counting its frames; nullopt where it finds no packets. Moves the read position.
std::optional<int64_t> LengthByBytes(AvInput& input, const Track& track, int64_t fileSize);

/// The rate of the track's pictures as the sound between them shows it, in a container that keeps them side by side;
/// 0/1 where there is too little sound among them. Reads from where the input is, which should be the beginning.
AVRational InterleavedRate(AvInput& input, const Track& track);

/// The rate of the track's pictures as their timestamps show it; 0/1 when too few have one. Reads from where the input
/// is.
AVRational MeasureFrameRate(AvInput& input, const Track& track);

/// Whether an MPEG-4 track's writer says that it packs each B-frame behind the picture before it, as DivX and XviD do
/// in AVI, looking at the codec's header and the first packet. Reads from where the input is.
bool PacksBFrames(AvInput& input, const Track& track);
