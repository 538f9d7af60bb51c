#pragma once

#include "filters/sources/Track.h"

#include <optional>

/// The latest time at which a picture of the track that is decoded at `decodeTime` is shown: a picture is shown soon
/// after it is decoded, so a later show time was damaged.
int64_t LatestShowTime(const Track& track, int64_t decodeTime);

/// Puts the packets of one uninterrupted read on a time line that starts at the origin.
class Timeline {
public:
    enum class Jumps { Keep, Close };
    enum class From { Beginning, Elsewhere };

    /// `statedEnd` is where the container says that its content ends, from the origin; 0 where it does not know.
    Timeline(const Tracks& tracks, int64_t origin, Jumps jumps, From from, int64_t statedEnd);

    /// Takes a packet whose times are in 100 ns. False for one that cannot be placed.
    bool Place(TimedPacket& timed);

    bool HasClosedJump() const { return m_hasClosedJump; }

private:
    /// Damage may have moved a packet, if the track goes back to where it was within a second of it.
    struct Jump {
        int64_t fromOffset;
        int64_t from;
        int64_t to;
    };

    struct Clock {
        int64_t offset;
        /// The decoding time that the next packet should have.
        std::optional<int64_t> next;
        /// That of the packet before, whose duration may be wrong.
        int64_t last = 0;
        /// The time that the container gave the packet before.
        std::optional<int64_t> previousStamp;
        std::optional<Jump> jump;
    };

    /// Remembers the container's time of an audio packet: true when the packet before had the same one.
    static bool TakeAudioStamp(const Track& track, Clock& clock, std::optional<int64_t> stamp);

    /// Of two times that cannot both be right, forgets the one that is further from where the track is.
    void DropStrayTime(const Track& track, const Clock& clock, std::optional<int64_t>& dts,
                       std::optional<int64_t>& pts) const;
    void Begin(const Track& track, Clock& clock, int64_t timestamp);
    void CloseJump(Clock& clock, int64_t timestamp);

    const Tracks& m_tracks;
    const Jumps m_jumps;
    const From m_from;
    const int64_t m_statedEnd;
    std::vector<Clock> m_clocks;
    int64_t m_latestOffset;
    int64_t m_furthest = 0;
    bool m_hasStarted = false;
    bool m_hasClosedJump = false;
};
