#pragma once

#include "filters/core/UnitPins.h"
#include "filters/sources/Track.h"

/// Times from the origin, in 100 ns.
struct Segment {
    int64_t start = 0;
    /// kEndless for all that there is.
    int64_t stop = kEndless;
    /// What no packet that is not decoded here reaches: the stop, or the end of the source with a second's slack.
    int64_t bound = kEndless;
    /// Whether packets before the start are still this segment's own: an encoder's run-up, or what an edit list hides.
    bool keepsRunUp = false;
};

/// Gives one pin those packets of its track that it needs for a segment. A decoder gets more than the segment and cuts
/// after decoding; anything else gets the segment as nearly as packets allow.
class Feed {
public:
    /// The pin is connected.
    Feed(CUnitOutputPin& pin, const Track& track, size_t trackNumber);

    size_t TrackNumber() const { return m_trackNumber; }
    bool IsVideo() const { return m_track.IsVideo(); }
    bool IsCopiedVideo() const { return IsVideo() && m_use == Use::Copied; }
    /// Subpictures are too rare to wait for.
    bool WantsMore() const { return !m_hasEnded && !m_track.IsSubpicture(); }

    void Begin(const Segment& segment);
    HRESULT Offer(TimedPacket timed);
    HRESULT End();

private:
    enum class Use { Decoded, Copied, Pcm };

    HRESULT OfferCopiedVideo(TimedPacket timed);
    HRESULT OfferPcm(TimedPacket timed);
    HRESULT Send(TimedPacket timed);

    CUnitOutputPin& m_pin;
    const Track& m_track;
    const size_t m_trackNumber;
    const Use m_use;
    Segment m_segment;
    bool m_hasKeyFrame = false;
    bool m_hasEnded = false;
    /// Copied pictures past the stop, which go out only if one before the stop turns out to follow them.
    std::vector<TimedPacket> m_held;
};
