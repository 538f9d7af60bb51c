/*
 * Merges the IMediaSeeking answers of several objects into one. SeekTargetsUpstreamOf collects the
 * targets from the peers of a filter's inputs, and the other functions run one call on each target
 * through CallEach, which also combines the result codes.
 */
#include "platform/filterbase/Seeking.h"

#include "platform/filterbase/Topology.h"

#include <algorithm>
#include <limits>

namespace {

// Goes on to the remaining targets after a failure. The first result other than E_NOTIMPL counts,
// until the first failure replaces a success: E_NOTIMPL, S_OK, E_FAIL, E_ABORT give E_FAIL. An
// empty list gives E_NOTIMPL.
template <class Call>
HRESULT CallEach(const SeekTargetList& targets, Call call)
{
    HRESULT combined = E_NOTIMPL;
    for (const ComPtr<IMediaSeeking>& target : targets) {
        const HRESULT result = call(*target);
        if (result != E_NOTIMPL && (combined == E_NOTIMPL || (FAILED(result) && SUCCEEDED(combined))))
            combined = result;
    }
    return combined;
}

} // namespace

SeekTargetList SeekTargetsUpstreamOf(IBaseFilter& filter)
{
    SeekTargetList targets;
    for (const ComPtr<IPin>& input : PinsOf(filter, PINDIR_INPUT)) {
        if (auto seeking = PeerOf(*input).TryAs<IMediaSeeking>())
            targets.push_back(std::move(seeking));
    }
    return targets;
}

HRESULT GetLongestDuration(const SeekTargetList& targets, LONGLONG* duration)
{
    RETURN_IF_NULL(duration);
    *duration = 0;
    return CallEach(targets, [&](IMediaSeeking& target) {
        LONGLONG own = 0;
        RETURN_IF_FAILED(target.GetDuration(&own));
        *duration = std::max(*duration, own);
        return S_OK;
    });
}

HRESULT GetWidestPositions(const SeekTargetList& targets, LONGLONG* current, LONGLONG* stop)
{
    // The extremes make the first answer replace both values. Targets at 10 to 90 and 20 to 120
    // give 10 and 120.
    LONGLONG earliest = std::numeric_limits<LONGLONG>::max();
    LONGLONG latest = std::numeric_limits<LONGLONG>::min();
    const HRESULT result = CallEach(targets, [&](IMediaSeeking& target) {
        LONGLONG ownCurrent = 0;
        LONGLONG ownStop = 0;
        RETURN_IF_FAILED(target.GetPositions(&ownCurrent, &ownStop));
        earliest = std::min(earliest, ownCurrent);
        latest = std::max(latest, ownStop);
        return S_OK;
    });
    // This also catches the case that no target answered, when the extremes are still in place and
    // must not go out.
    RETURN_IF_FAILED(result);

    if (current)
        *current = earliest;
    if (stop)
        *stop = latest;
    return S_OK;
}

HRESULT SetAllPositions(const SeekTargetList& targets, LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                        DWORD stopFlags)
{
    return CallEach(targets,
                    [&](IMediaSeeking& target) { return target.SetPositions(current, currentFlags, stop, stopFlags); });
}
