#include "filters/sources/Timeline.h"

#include "filters/av/FormatBlocks.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t kLongestStepBack = kUnitsPerSecond / 2;
constexpr int64_t kLongestGap = 10 * kUnitsPerSecond;
/// How far apart the streams of one recording may begin and end.
constexpr int64_t kLargestSkew = kUnitsPerSecond;

std::optional<int64_t> Known(int64_t timestamp)
{
    return IsPlausibleTime(timestamp) ? std::optional(timestamp) : std::nullopt;
}

} // namespace

int64_t LatestShowTime(const Track& track, int64_t decodeTime)
{
    return decodeTime + track.reorderDelay + kLargestSkew;
}

Timeline::Timeline(const Tracks& tracks, int64_t origin, Jumps jumps, From from, int64_t statedEnd)
    : m_tracks(tracks), m_jumps(jumps), m_from(from), m_statedEnd(statedEnd), m_latestOffset(-origin)
{
    for (const Track& track : tracks)
        m_clocks.push_back({.offset = -origin - track.lateness});
}

bool Timeline::Place(TimedPacket& timed)
{
    AVPacket& packet = *timed.packet;
    const Track& track = m_tracks[timed.track];
    Clock& clock = m_clocks[timed.track];
    std::optional<int64_t> dts = Known(packet.dts);
    std::optional<int64_t> pts = Known(packet.pts);
    const bool standsStill = TakeAudioStamp(track, clock, dts ? dts : pts);
    if (standsStill)
        dts = pts = std::nullopt;
    if (!dts && !pts && !clock.next && m_from == From::Elsewhere)
        return false;
    if (m_jumps == Jumps::Close)
        DropStrayTime(track, clock, dts, pts);
    if (!clock.next && (dts || pts))
        Begin(track, clock, dts ? *dts : *pts);
    else if (dts && m_jumps == Jumps::Close)
        CloseJump(clock, *dts);

    const int64_t firstShowTime = pts ? *pts + clock.offset : track.start;
    timed.decodeTime = dts ? *dts + clock.offset : clock.next.value_or(firstShowTime - track.reorderDelay);
    timed.showTime = pts ? *pts + clock.offset : timed.decodeTime + track.reorderDelay;
    timed.decodeTime = std::min(timed.decodeTime, timed.showTime);

    // Where damage is to be expected, a packet lasts for a second at most, and so does a frame of a rate that was read.
    const int64_t frameTime = FrameTimeOf(track.frameRate);
    const bool isStray = m_jumps == Jumps::Close && packet.duration > kLargestSkew;
    if (packet.duration <= 0 || !Known(packet.duration) || isStray)
        packet.duration = m_jumps == Jumps::Close && frameTime > kLargestSkew ? 0 : frameTime;
    // A decoder counts samples better than packets of unknown length can be counted here.
    const bool isGuess = !dts && !pts && (packet.duration == 0 || standsStill);
    const bool isInOrder = !track.IsVideo() || track.codec->video_delay == 0;
    packet.dts = isGuess ? AV_NOPTS_VALUE : timed.decodeTime;
    packet.pts = pts || (isInOrder && !isGuess) ? timed.showTime : AV_NOPTS_VALUE;

    clock.last = timed.decodeTime;
    clock.next = Known(timed.decodeTime + packet.duration);
    m_furthest = std::max(m_furthest, clock.next.value_or(0));
    m_hasStarted = m_hasStarted || (clock.next && (dts || pts));
    return clock.next.has_value();
}

void Timeline::DropStrayTime(const Track& track, const Clock& clock, std::optional<int64_t>& dts,
                             std::optional<int64_t>& pts) const
{
    // A picture is never shown before it is decoded.
    if (dts && pts && (*pts < *dts - kLongestStepBack || *pts > LatestShowTime(track, *dts))) {
        const auto distance = [&](int64_t time) {
            return std::abs(time + clock.offset - clock.next.value_or(m_furthest));
        };
        (distance(*dts) <= distance(*pts - track.reorderDelay) ? pts : dts) = std::nullopt;
    }
    // A presentation time far from the others is damage where no decoding time tells it from a jump.
    if (!dts && pts && clock.next) {
        const int64_t time = *pts + clock.offset;
        if (time > m_furthest + kLongestGap || time < clock.last - kLongestGap)
            pts = std::nullopt;
    }
}

void Timeline::Begin(const Track& track, Clock& clock, int64_t timestamp)
{
    // A track begins where the container said, or after a seek near the others, unless damage moved its first packet
    // or its writer counted from another time. Where no jump is to be expected, only a first packet past the end that
    // the container states is that; before it, the packets are where the track begins however late, since a container
    // may say that all its tracks begin at 0. Nor is a first packet beside those of the tracks that have begun, as a
    // track that begins late lies among the others from there on, where a jump would have moved them too.
    const int64_t time = timestamp + clock.offset;
    const bool isPastEnd = m_statedEnd > 0 && time > m_statedEnd + kLongestGap;
    if (m_jumps == Jumps::Keep && !isPastEnd)
        return;
    const bool isBesideOthers = m_hasStarted && std::abs(time - m_furthest) <= kLongestGap;
    const std::optional<int64_t> expected = m_from == From::Beginning ? std::optional(track.start)
                                            : m_hasStarted            ? std::optional(m_furthest)
                                                                      : std::nullopt;
    if (!expected || isBesideOthers || std::abs(time - *expected) <= kLongestGap)
        return;
    clock.jump = Jump{clock.offset, time, *expected};
    clock.offset = *expected - timestamp;
    m_hasClosedJump = true;
}

bool Timeline::TakeAudioStamp(const Track& track, Clock& clock, std::optional<int64_t> stamp)
{
    // Some writers give every packet of a sound the same time. Its decoder then counts the samples instead.
    if (!track.IsAudio() || !stamp)
        return false;
    return std::exchange(clock.previousStamp, stamp) == stamp;
}

void Timeline::CloseJump(Clock& clock, int64_t timestamp)
{
    const auto fits = [&](int64_t time) {
        return time >= clock.last - kLongestStepBack && time <= *clock.next + kLargestSkew;
    };
    const int64_t time = timestamp + clock.offset;
    // Damage moves single packets, and the one after goes on where the track was before.
    const int64_t before = timestamp + (clock.jump ? clock.jump->fromOffset : 0);
    if (clock.jump && !fits(time) && before >= clock.jump->from - kLongestStepBack &&
        before <= clock.jump->from + kLargestSkew) {
        clock.offset = clock.jump->fromOffset;
        clock.jump.reset();
        return;
    }
    if (clock.jump && time > clock.jump->to + kLargestSkew)
        clock.jump.reset();
    if (time >= std::min(*clock.next, clock.last) - kLongestStepBack && time <= m_furthest + kLongestGap) {
        if (!clock.jump && time > *clock.next + kLargestSkew)
            clock.jump = Jump{clock.offset, *clock.next, time};
        return;
    }

    // The first stream to jump sets the offset, and the others follow it so that they stay in sync.
    m_hasClosedJump = true;
    const bool follows = fits(timestamp + m_latestOffset);
    if (!follows)
        m_latestOffset = *clock.next - timestamp;
    if (!clock.jump)
        clock.jump = Jump{clock.offset, *clock.next, *clock.next};
    clock.offset = m_latestOffset;
}
