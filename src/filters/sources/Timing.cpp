#include "filters/sources/Timing.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<int64_t> ToUnits(int64_t time, AVRational base)
{
    const int64_t units = time == AV_NOPTS_VALUE ? time : av_rescale_q(time, base, kReferenceTimeBase);
    return IsPlausibleTime(units) ? std::optional(units) : std::nullopt;
}

std::optional<int64_t> StartOf(const AvInput& input, const Track& track)
{
    const AVStream& stream = *input.Streams()[track.index];
    return ToUnits(stream.start_time, stream.time_base);
}

std::optional<int64_t> TimestampAt(AvInput& input, const Track& track, int64_t position)
{
    constexpr int kMostPackets = 500;
    if (av_seek_frame(&input.Context(), -1, position, AVSEEK_FLAG_BYTE) < 0)
        return std::nullopt;
    PacketPtr packet;
    for (int count = 0; count < kMostPackets && SUCCEEDED(input.Read(packet)) && packet; ++count) {
        if (packet->stream_index == track.index && packet->dts != AV_NOPTS_VALUE)
            return ToUnits(packet->dts, input.Streams()[track.index]->time_base);
    }
    return std::nullopt;
}

} // namespace

int64_t FindOrigin(const AvInput& input, Tracks& tracks)
{
    std::optional<int64_t> earliest;
    for (const Track& track : tracks) {
        if (const auto start = StartOf(input, track))
            earliest = std::min(*start, earliest.value_or(*start));
    }
    // Before zero lies an encoder's run-up, unless the clock is one that wraps.
    const int64_t origin = input.IsMpegSystem() ? earliest.value_or(0) : std::max<int64_t>(earliest.value_or(0), 0);
    for (Track& track : tracks)
        track.start = std::max<int64_t>(StartOf(input, track).value_or(origin) - origin, 0);
    return origin;
}

int64_t StatedDuration(const AvInput& input, const Tracks& tracks, int64_t origin)
{
    const AVFormatContext& context = input.Context();
    if (context.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return 0;

    int64_t longest = 0;
    for (const Track& track : tracks) {
        const AVStream& stream = *input.Streams()[track.index];
        if (const auto own = ToUnits(stream.duration, stream.time_base)) {
            longest = std::max(longest, track.start + *own);
            continue;
        }
        // Writers disagree on whether the container's duration counts from zero or from the first packet.
        if (origin > kUnitsPerSecond)
            return 0;
        longest = std::max(longest, ToUnits(context.duration, {1, AV_TIME_BASE}).value_or(0) - origin);
    }
    return longest;
}

bool RunsSteadily(AvInput& input, const Track& track, int64_t fileSize)
{
    constexpr int kPlaces = 16;
    constexpr int64_t kLastStretch = 1 << 20;
    constexpr int kLargestRateChange = 8;

    std::vector<int64_t> steps;
    std::optional<int64_t> previous;
    for (int place = 0; place <= kPlaces; ++place) {
        const auto time = TimestampAt(input, track, (fileSize - kLastStretch) / kPlaces * place);
        if (!time)
            return false;
        if (previous)
            steps.push_back(*time - *previous);
        previous = time;
    }
    std::ranges::sort(steps);
    return steps.front() >= 0 && steps.back() <= kLargestRateChange * steps[kPlaces / 2] + kUnitsPerSecond;
}
