/*
 * Plays one segment by pulling packets from the container and handing each to the feed of its
 * track. The start is settled first, as it may move, and the feeds begin with the settled segment.
 * Packets then flow until no feed wants more or the loop breaks off.
 */
#include "filters/sources/Playback.h"

#include "filters/sources/LeadIn.h"

#include <algorithm>

namespace {

/// A track that has sent nothing by the time another is this far past the stop has ended before it.
constexpr int64_t kWorstInterleaving = 10 * kUnitsPerSecond;

std::vector<size_t> TracksWithVideoFirst(const std::vector<Feed>& feeds)
{
    std::vector<size_t> tracks;
    for (const bool video : {true, false}) {
        for (const Feed& feed : feeds) {
            if (feed.IsVideo() == video)
                tracks.push_back(feed.TrackNumber());
        }
    }
    return tracks;
}

HRESULT GoToStart(Container& container, const std::vector<Feed>& feeds, Segment& segment, LeadIn& leadIn)
{
    const std::vector<size_t> tracks = TracksWithVideoFirst(feeds);
    // Only a start of exactly 0 in a container that does not start late rewinds; the lead-in then
    // stays empty and the start unchanged.
    segment.keepsRunUp = segment.start == 0 && !container.StartsLate();
    if (segment.keepsRunUp)
        return container.Rewind(tracks);

    const StartAt startAt = std::ranges::any_of(feeds, &Feed::IsCopiedVideo) ? StartAt::KeyFrame : StartAt::Time;
    RETURN_IF_FAILED(FindLeadIn(container, tracks, segment.start, startAt, leadIn));
    segment.start = leadIn.start;
    return S_OK;
}

HRESULT ReadNext(Container& container, LeadIn& leadIn, TimedPacket& timed)
{
    if (leadIn.packets.empty())
        return container.Read(timed);
    timed = std::move(leadIn.packets.front());
    leadIn.packets.pop_front();
    return S_OK;
}

} // namespace

HRESULT Play(Container& container, std::vector<Feed>& feeds, Segment segment)
{
    LeadIn leadIn;
    RETURN_IF_FAILED(GoToStart(container, feeds, segment, leadIn));
    for (Feed& feed : feeds)
        feed.Begin(segment);

    while (std::ranges::any_of(feeds, &Feed::WantsMore)) {
        TimedPacket timed;
        RETURN_IF_FAILED(ReadNext(container, leadIn, timed));
        // With a stop at 60 s, a packet whose decode time is 71 s ends the loop, while one at 65 s
        // is still offered.
        if (!timed || timed.decodeTime - kWorstInterleaving > segment.stop)
            break;
        Feed& feed = *std::ranges::find(feeds, timed.track, &Feed::TrackNumber);
        RETURN_IF_FAILED(feed.Offer(std::move(timed)));
    }
    // Reached after a break too, so feeds that still want more are ended as well.
    for (Feed& feed : feeds)
        RETURN_IF_FAILED(feed.End());
    return S_OK;
}
