/*
 * Moves all filters of a graph between stopped, paused and running, and carries seeking and events
 * between them and the application. State changes and seeks hold m_changing and visit the filters
 * from the renderers up, so that a receiver is ready before its sender starts. Before streaming
 * starts, and after a seek, m_events is told which renderers are to finish. These methods call one
 * another with the lock held, so m_changing must allow the same thread to lock it again.
 */
#include "platform/posix/graph/FilterGraph.h"

#include <algorithm>

namespace {

// A filter counts as a renderer if it says so, or if it can seek and has no output pins.
bool IsRenderer(IBaseFilter& filter)
{
    const auto flags = TryQuery<IAMFilterMiscFlags>(&filter);
    if (flags && (flags->GetMiscFlags() & AM_FILTER_MISC_FLAGS_IS_RENDERER))
        return true;
    return TryQuery<IMediaSeeking>(&filter) && PinsOf(filter, PINDIR_OUTPUT).empty();
}

bool HasConnectedInput(IBaseFilter& filter)
{
    return std::ranges::any_of(PinsOf(filter, PINDIR_INPUT), [](const auto& pin) { return bool(PeerOf(*pin)); });
}

} // namespace

CFilterGraph::~CFilterGraph()
{
    CFilterGraph::Stop();
    // Filters returns a copy, so RemoveFilter can shorten the member list during the loop.
    for (const ComPtr<IBaseFilter>& filter : Filters())
        RemoveFilter(filter.Get());
}

STDMETHODIMP CFilterGraph::Stop()
try {
    const AutoLock changing(m_changing);
    if (m_state == State_Stopped)
        return S_OK;

    // A failure does not end the loop: every filter is told to stop, the graph counts as stopped,
    // and the first error is reported.
    HRESULT firstFailure = S_OK;
    for (const ComPtr<IBaseFilter>& filter : FiltersFromRenderersUp()) {
        const HRESULT result = filter->Stop();
        if (FAILED(result) && firstFailure == S_OK)
            firstFailure = result;
    }
    SetState(State_Stopped);
    return firstFailure;
}
CATCH_RETURN()

STDMETHODIMP CFilterGraph::Pause()
try {
    const AutoLock changing(m_changing);
    // Done before the filters start, as a short stream could end before a later call. Pausing a
    // running graph keeps the expectations it has.
    if (m_state == State_Stopped)
        ExpectCompletion();
    return Enter(State_Paused);
}
CATCH_RETURN()

STDMETHODIMP CFilterGraph::Run()
try {
    const AutoLock changing(m_changing);
    // A stopped graph passes through the paused state, so filters see Pause before Run.
    if (m_state == State_Stopped)
        RETURN_IF_FAILED(Pause());
    return Enter(State_Running);
}
CATCH_RETURN()

/// A filter that refuses stops the whole graph.
HRESULT CFilterGraph::Enter(FILTER_STATE state)
{
    if (m_state == state)
        return S_OK;

    // The state must change before the filters do. If one refuses while the graph leaves
    // State_Stopped, Stop would otherwise find the old state, return at once and leave the filters
    // already started running.
    SetState(state);
    for (const ComPtr<IBaseFilter>& filter : FiltersFromRenderersUp()) {
        if (const HRESULT result = state == State_Running ? filter->Run(0) : filter->Pause(); FAILED(result)) {
            Stop();
            return result;
        }
    }
    return S_OK;
}

void CFilterGraph::SetState(FILTER_STATE state)
{
    m_state = state;
    m_events.SetRunning(state == State_Running);
}

// Renderers without a connected input are left out: they get no data and would never report an
// end.
FilterList CFilterGraph::ConnectedRenderers() const
{
    FilterList filters = Filters();
    std::erase_if(filters, [](const auto& filter) { return !HasConnectedInput(*filter) || !IsRenderer(*filter); });
    return filters;
}

void CFilterGraph::ExpectCompletion()
{
    // Plain pointers, which keep no filter alive.
    std::vector<const IBaseFilter*> renderers;
    for (const ComPtr<IBaseFilter>& renderer : ConnectedRenderers())
        renderers.push_back(renderer.Get());
    m_events.Expect(std::move(renderers));
}

SeekTargetList CFilterGraph::SeekTargets()
{
    SeekTargetList targets;
    for (const ComPtr<IBaseFilter>& renderer : ConnectedRenderers()) {
        // A filter may be a renderer by its flags alone; without IMediaSeeking it is skipped.
        if (auto seeking = renderer.TryAs<IMediaSeeking>())
            targets.push_back(std::move(seeking));
    }
    return targets;
}

STDMETHODIMP CFilterGraph::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags)
try {
    const AutoLock changing(m_changing);
    const bool wasRunning = m_state == State_Running;
    // The seek is made with the graph paused, and a running graph resumes afterwards even if the
    // seek failed.
    if (wasRunning)
        RETURN_IF_FAILED(Pause());

    const HRESULT result = SeeksThrough::SetPositions(current, currentFlags, stop, stopFlags);
    // A new position means that the renderers will reach the end anew. This must come before Run,
    // or an early end could be missed. Changing just the stop position does not count.
    if (SUCCEEDED(result) && (currentFlags & AM_SEEKING_PositioningBitsMask))
        ExpectCompletion();
    if (wasRunning)
        RETURN_IF_FAILED(Run());
    return result;
}
CATCH_RETURN()

STDMETHODIMP CFilterGraph::get_Duration(REFTIME* duration)
{
    LONGLONG units = 0;
    RETURN_IF_FAILED(GetDuration(&units));
    // Reference time counts units of 100 ns, so 25,000,000 of them become 2.5 seconds.
    return Answer(duration, double(units) / kUnitsPerSecond);
}

STDMETHODIMP CFilterGraph::Notify(LONG code, LONG_PTR first, LONG_PTR second)
try {
    // Takes no m_changing, so a filter's thread can post while another thread holds that lock in
    // Stop.
    m_events.Post({code, first, second});
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CFilterGraph::GetEvent(LONG* code, LONG_PTR* first, LONG_PTR* second, LONG timeout)
{
    RETURN_IF_NULL(code, first, second);
    GraphEvents::Event event;
    // The three outputs are written even if no event was taken, so the caller must look at the
    // result first.
    const HRESULT result = m_events.Take(timeout, event);
    *code = event.code;
    *first = event.first;
    *second = event.second;
    return result;
}

STDMETHODIMP CFilterGraph::WaitForCompletion(LONG timeout, LONG* code)
{
    return code ? m_events.WaitForOutcome(timeout, *code) : E_POINTER;
}
