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

Timeline::Timeline(const Tracks& tracks, int64_t origin, Jumps jumps, From from)
    : m_tracks(tracks), m_jumps(jumps), m_from(from), m_latestOffset(-origin)
{
    for (const Track& track : tracks)
        m_clocks.push_back({-origin - track.lateness, std::nullopt});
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
    if (dts && clock.next && m_jumps == Jumps::Close)
        CloseJump(clock, *dts);

    const int64_t firstShowTime = pts ? *pts + clock.offset : track.start;
    timed.decodeTime = dts ? *dts + clock.offset : clock.next.value_or(firstShowTime - track.reorderDelay);
    timed.showTime = pts ? *pts + clock.offset : timed.decodeTime + track.reorderDelay;
    timed.decodeTime = std::min(timed.decodeTime, timed.showTime);

    if (packet.duration <= 0 || !Known(packet.duration))
        packet.duration = FrameTimeOf(track.frameRate);
    // A decoder counts samples better than packets of unknown length can be counted here.
    const bool isGuess = !dts && !pts && (packet.duration == 0 || standsStill);
    const bool isInOrder = !track.IsVideo() || track.codec->video_delay == 0;
    packet.dts = isGuess ? AV_NOPTS_VALUE : timed.decodeTime;
    packet.pts = pts || (isInOrder && !isGuess) ? timed.showTime : AV_NOPTS_VALUE;

    clock.next = Known(timed.decodeTime + packet.duration);
    m_furthest = std::max(m_furthest, clock.next.value_or(0));
    return clock.next.has_value();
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
    const int64_t time = timestamp + clock.offset;
    if (time >= *clock.next - kLongestStepBack && time <= m_furthest + kLongestGap)
        return;

    // The first stream to jump sets the offset, and the others follow it so that they stay in sync.
    const bool follows =
        m_latestOffset != clock.offset && std::abs(timestamp + m_latestOffset - *clock.next) < kLargestSkew;
    if (!follows)
        m_latestOffset = *clock.next - timestamp;
    clock.offset = m_latestOffset;
    m_hasClosedJump = true;
}
