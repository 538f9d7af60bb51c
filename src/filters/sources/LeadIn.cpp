/*
 * Finds the packets from which decoding for a given time can begin. FindLeadIn seeks to before the
 * time and lets an Approach read past it, dropping what later packets make needless. If reading
 * began too late for some track, it starts over from further back with a new Approach. The
 * container is left just after the last packet read, so the caller can read on without a gap.
 */
#include "filters/sources/LeadIn.h"

#include <algorithm>
#include <map>

namespace {

constexpr int64_t kFirstMargin = kUnitsPerSecond;
/// A subpicture may have been on show for a while.
constexpr int64_t kSubpictureMargin = 10 * kUnitsPerSecond;
// The margins run 1, 4, 16 s and so on, or 10, 40, 160 s with subpictures.
constexpr int kMarginGrowth = 4;
/// How far past the time to look for a track's first packet.
constexpr int64_t kLookAhead = 5 * kUnitsPerSecond;

/// Reads on from wherever the container is, and keeps what the segment needs.
class Approach {
public:
    Approach(Container& container, std::span<const size_t> tracks, int64_t time, StartAt startAt)
        : m_container(container), m_tracks(tracks), m_time(time), m_startAt(startAt)
    {
        m_leadIn.start = time;
    }

    HRESULT Read()
    {
        for (bool hasArrived = false; !hasArrived;) {
            TimedPacket timed;
            RETURN_IF_FAILED(m_container.Read(timed));
            RETURN_HR_IF(S_OK, !timed);
            m_firstTimes.try_emplace(timed.track, timed.showTime);
            m_hasLeaderPassed = m_hasLeaderPassed || (timed.track == m_tracks.front() && timed.decodeTime > m_time);
            // Decided before Keep moves the packet away. The look-ahead bounds the wait for a
            // silent audio track: for a time of 60 s, reading ends at the latest with the first
            // packet decoded after 65 s.
            hasArrived = timed.decodeTime - kLookAhead > m_time || (m_hasLeaderPassed && HasSeenAllAudio());
            Keep(std::move(timed));
        }
        return S_OK;
    }

    /// Whether reading began early enough for every track.
    bool IsComplete() const
    {
        const auto beginsInTime = [this](const auto& first) {
            const Track& track = TrackAt(first.first);
            // For a start of 20 s, audio must begin by 19.5 s, or by the track's own start if that
            // is later. Tracks from which nothing was read are not judged.
            return !track.IsAudio() || first.second <= std::max(m_leadIn.start - kAudioPreroll, track.start);
        };
        const bool hasLeader = TrackAt(m_tracks.front()).IsVideo() ? m_hasKeyFrame : !m_firstTimes.empty();
        return hasLeader && std::ranges::all_of(m_firstTimes, beginsInTime);
    }

    LeadIn Take() { return std::move(m_leadIn); }

private:
    const Track& TrackAt(size_t track) const { return m_container.GetTracks()[track]; }

    bool HasSeenAllAudio() const
    {
        return std::ranges::all_of(m_tracks,
                                   [this](size_t t) { return !TrackAt(t).IsAudio() || m_firstTimes.contains(t); });
    }

    bool IsStaleAudio(const TimedPacket& timed) const
    {
        // When starting at a key frame, the start may still move back until one is found, so no
        // audio is dropped before then.
        const bool knowsStart = m_startAt == StartAt::Time || m_hasKeyFrame;
        return knowsStart && TrackAt(timed.track).IsAudio() && !timed.setsUp &&
               timed.EndTime() < m_leadIn.start - kAudioPreroll;
    }

    void Keep(TimedPacket timed)
    {
        if (timed.track == m_tracks.front() && TrackAt(timed.track).IsVideo() && timed.IsKey() &&
            timed.showTime <= m_time) {
            m_hasKeyFrame = true;
            // Moved before the erasure below, because IsStaleAudio measures from it. Each later
            // key frame that is not past the time replaces the one before, along with its
            // pictures.
            if (m_startAt == StartAt::KeyFrame)
                m_leadIn.start = timed.showTime;
            std::erase_if(m_leadIn.packets,
                          [&](const TimedPacket& old) { return old.track == timed.track || IsStaleAudio(old); });
        }
        if (!IsStaleAudio(timed))
            m_leadIn.packets.push_back(std::move(timed));
    }

    Container& m_container;
    const std::span<const size_t> m_tracks;
    const int64_t m_time;
    const StartAt m_startAt;
    LeadIn m_leadIn;
    std::map<size_t, int64_t> m_firstTimes;
    bool m_hasKeyFrame = false;
    bool m_hasLeaderPassed = false;
};

} // namespace

HRESULT FindLeadIn(Container& container, std::span<const size_t> tracks, int64_t time, StartAt startAt, LeadIn& leadIn)
{
    const auto isSubpicture = [&](size_t track) { return container.GetTracks()[track].IsSubpicture(); };
    // Only some containers can promise where a seek lands, so each is checked and if need be tried from further back.
    for (int64_t margin = std::ranges::any_of(tracks, isSubpicture) ? kSubpictureMargin : kFirstMargin;;
         margin *= kMarginGrowth) {
        const HRESULT sought = container.Seek(tracks, time - margin);
        RETURN_IF_FAILED(sought);
        Approach approach(container, tracks, time, startAt);
        RETURN_IF_FAILED(approach.Read());
        // S_FALSE from the seek accepts whatever was found, which ends a search that would
        // otherwise go on widening the margin.
        if (sought == S_FALSE || approach.IsComplete()) {
            leadIn = approach.Take();
            return S_OK;
        }
    }
}
