#pragma once

#include "filters/sources/AvInput.h"
#include "filters/sources/OggChain.h"
#include "filters/sources/OggLinks.h"
#include "filters/sources/Timeline.h"

/// What a DVD's tables say about a program stream whose timestamps run without a jump. Times are in 100 ns.
struct DiscProgram {
    /// The timestamp of the first picture.
    int64_t firstTimestamp = 0;
    /// The part to play, from that picture.
    int64_t start = 0;
    int64_t duration = 0;
    bool endsEarly = false;
    Tracks subpictures;
};

/// A media file as tracks of packets on one time line, which begins at 0.
class Container {
public:
    explicit Container(ByteSourcePtr bytes) : m_bytes(std::move(bytes)) {}

    HRESULT Open();
    HRESULT Open(DiscProgram program);

    const Tracks& GetTracks() const { return m_tracks; }
    /// Up to the end of the longest track. A header's word is taken for it, so packets may still follow.
    int64_t Duration() const { return m_duration; }
    /// Whether the duration was found by reading every packet, so that none follow.
    bool IsMeasured() const { return m_isMeasured; }
    /// Whether there are packets before 0 and after the duration that belong to something else.
    bool StartsLate() const { return m_beginning < 0; }
    bool EndsEarly() const { return m_endsEarly; }
    /// Whether this is an AVI file with one stream of whole DV frames, from which the tracks were taken.
    bool IsInterleavedDv() const { return m_isInterleavedDv; }

    /// Goes to the first packet, from where the given tracks are read.
    HRESULT Rewind(std::span<const size_t> tracks);
    /// Goes near a time, with luck to a key frame of the first given track before it. S_FALSE when it rewound instead.
    HRESULT Seek(std::span<const size_t> tracks, int64_t time);
    /// Gives an empty packet at the end.
    HRESULT Read(TimedPacket& timed);

    /// From any thread: while set, reading fails with VFW_E_WRONG_STATE.
    void SetCancelled(bool cancelled) { m_cancelled = cancelled; }

private:
    HRESULT OpenInput();
    /// Opens the input again unless nothing has been read from it since it was opened, for a look at the first
    /// packets.
    HRESULT ReadFromBeginning();
    HRESULT CheckChunkRates();
    HRESULT CheckLateStarts();
    /// Puts the packet's times in 100 ns. False for a packet of no use.
    bool Recount(const AVStream& stream, TimedPacket& timed);
    HRESULT FindDuration();
    HRESULT MeasureDuration();
    void BeginReading(std::span<const size_t> tracks, Timeline::From from);
    std::optional<size_t> WantedTrackOf(const AVStream& stream) const;

    const ByteSourcePtr m_bytes;
    const char* m_format = nullptr;
    Tracks m_tracks;
    int64_t m_origin = 0;
    int64_t m_beginning = 0;
    int64_t m_duration = 0;
    Timeline::Jumps m_jumps = Timeline::Jumps::Keep;
    bool m_canSeek = true;
    bool m_endsEarly = false;
    bool m_isMeasured = false;
    bool m_isInterleavedDv = false;
    /// Of an Ogg file.
    std::optional<OggChain> m_chain;
    std::atomic<bool> m_cancelled = false;

    std::optional<AvInput> m_input;
    bool m_isAtBeginning = false;
    std::vector<size_t> m_wanted;
    std::optional<Timeline> m_timeline;
};
