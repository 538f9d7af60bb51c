#pragma once

#include "filters/av/Handles.h"

#include <vector>

/// A time of centuries is damage, or AV_NOPTS_VALUE. Sums of the others do not overflow.
constexpr bool IsPlausibleTime(int64_t time)
{
    constexpr int64_t kLimit = int64_t{1} << 57;
    return time > -kLimit && time < kLimit;
}

struct AVStream;

/// A stream of a container that gets a pin. Times are in 100 ns.
struct Track {
    bool IsVideo() const { return codec->codec_type == AVMEDIA_TYPE_VIDEO; }
    bool IsAudio() const { return codec->codec_type == AVMEDIA_TYPE_AUDIO; }
    bool IsSubpicture() const { return codec->codec_type == AVMEDIA_TYPE_SUBTITLE; }

    CodecParametersPtr codec;
    /// What jobs select it by.
    uint32_t streamId = 0;
    /// Of FFmpeg's stream. Subpictures have none, as theirs appears only with its first packet.
    int index = -1;
    AVRational frameRate = {0, 1};
    /// How long after its decoding a key frame is shown.
    int64_t reorderDelay = 0;
    /// How much later than they belong the container's timestamps are.
    int64_t lateness = 0;
    /// When it begins, from the origin.
    int64_t start = 0;
    /// Where the timestamps are not in FFmpeg's time base: in AVI, whose times count chunks at the header's rate, when
    /// that rate was damaged.
    AVRational timeBase = {0, 1};

    AVRational TimeBaseIn(const AVStream& stream) const;
};

using Tracks = std::vector<Track>;

/// A packet with times from the origin. Its own may be unknown; the two beside it are at least good estimates.
struct TimedPacket {
    explicit operator bool() const { return bool(packet); }
    bool IsKey() const { return packet->flags & AV_PKT_FLAG_KEY; }
    int64_t EndTime() const { return showTime + packet->duration; }

    PacketPtr packet;
    size_t track = 0;
    int64_t decodeTime = 0;
    int64_t showTime = 0;
    /// Whether it sets the codec up for the packets after it, as the headers of each file of an Ogg chain do, and so
    /// is needed however early it is.
    bool setsUp = false;
};

class AvInput;

/// The video and audio streams that can be described, in file order. Cover art is not among them.
Tracks FindTracks(const AvInput& input);

/// For a video track, with what follows from the rate.
void SetFrameRate(Track& track, AVRational frameRate);

/// Whether pictures can follow each other at this rate. A slower one comes from a damaged header, and a faster one may
/// be no more than the tick of the container's clock. Slides and stills that stay for seconds or minutes are within.
bool IsUsableFrameRate(double framesPerSecond);
