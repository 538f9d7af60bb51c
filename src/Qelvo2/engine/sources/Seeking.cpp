/*
 * Sets start and stop in one call, reads them back and judges mainly by what is reported. Both
 * public functions use Seek for this; the graph must pass every test, while for a splitter one
 * matching position on one pin is enough.
 */
#include "Qelvo2/engine/sources/Seeking.h"

#include "Qelvo2/engine/graph/Pins.h"

#include <algorithm>

namespace {

constexpr uint64_t kTolerance = kUnitsPerSecond / 10;
constexpr LONGLONG kNotReported = std::numeric_limits<LONGLONG>::min();

struct SeekOutcome {
    bool accepted;
    bool atStart;
    bool atStop;
};

bool IsClose(int64_t first, int64_t second)
{
    // Subtracting as unsigned keeps the distance right even between the two ends of the signed
    // range, where a signed difference would overflow.
    return uint64_t(std::max(first, second)) - uint64_t(std::min(first, second)) <= kTolerance;
}

SeekOutcome Seek(IMediaSeeking& seeking, int64_t start, int64_t stop)
{
    LONGLONG current = start;
    LONGLONG end = stop;
    const bool accepted =
        SUCCEEDED(seeking.SetPositions(&current, AM_SEEKING_AbsolutePositioning, &end, AM_SEEKING_AbsolutePositioning));

    // Both are reset because they still hold the wanted values, which would otherwise pass for a
    // report if GetPositions wrote nothing.
    current = end = kNotReported;
    seeking.GetPositions(&current, &end);
    // What reports no position is taken at its word.
    const auto isAt = [&](int64_t reported, int64_t wanted) {
        return reported == kNotReported ? accepted : IsClose(reported, wanted);
    };
    return {accepted, isAt(current, start), isAt(end, stop)};
}

} // namespace

bool SeekGraph(IMediaSeeking& graph, int64_t start, int64_t stop)
{
    const SeekOutcome outcome = Seek(graph, start, stop);
    return outcome.accepted && outcome.atStart && outcome.atStop;
}

bool SeekAnyOutput(IBaseFilter& splitter, int64_t start, int64_t stop)
{
    return std::ranges::any_of(PinsOf(&splitter, PINDIR_OUTPUT), [&](const ComPtr<IPin>& pin) {
        const auto seeking = pin.TryAs<IMediaSeeking>();
        // A pin without IMediaSeeking counts as a miss, and the search goes on to the next.
        const SeekOutcome outcome = seeking ? Seek(*seeking, start, stop) : SeekOutcome{};
        return outcome.atStart || outcome.atStop;
    });
}
