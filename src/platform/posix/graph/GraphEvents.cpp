/*
 * Queues the graph's events and settles how a run ended, all under one mutex. Expect has to
 * precede a run's events, because it drops the old queue and outcome. Post then holds back the
 * renderers' separate completions until the last one, which is queued as a single EC_COMPLETE.
 * Take and WaitForOutcome sleep on one condition variable, which Post and SetRunning signal.
 */
#include "platform/posix/graph/GraphEvents.h"

void GraphEvents::Expect(std::vector<const IBaseFilter*> renderers)
{
    const std::lock_guard lock(m_mutex);
    m_unfinished = std::move(renderers);
    m_queue.clear();
    m_outcome = 0;
}

void GraphEvents::SetRunning(bool running)
{
    const std::lock_guard lock(m_mutex);
    m_running = running;
    m_changed.notify_all();
}

void GraphEvents::Post(Event event)
{
    const std::lock_guard lock(m_mutex);
    if (event.code == EC_COMPLETE) {
        // With renderers A and B expected, A's completion leaves B in the list and is dropped; B's
        // empties the list and is queued.
        if (!CountCompletion(reinterpret_cast<const IBaseFilter*>(event.second)))
            return;
        event.second = 0;
    }

    const bool ends = event.code == EC_COMPLETE || event.code == EC_USERABORT || event.code == EC_ERRORABORT;
    // The first ending stands: after an abort, a completion no longer counts.
    if (ends && m_outcome == 0)
        m_outcome = event.code;
    m_queue.push_back(event);
    m_changed.notify_all();
}

/// Whether this completes the run.
bool GraphEvents::CountCompletion(const IBaseFilter* renderer)
{
    // A renderer need not say who it is.
    if (!renderer && !m_unfinished.empty())
        m_unfinished.pop_back();
    std::erase(m_unfinished, renderer);
    return m_unfinished.empty() && m_outcome == 0;
}

template <class Condition>
bool GraphEvents::Wait(std::unique_lock<std::mutex>& lock, LONG timeout, Condition condition)
{
    if (timeout >= 0)
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeout), condition);
    m_changed.wait(lock, condition);
    return true;
}

HRESULT GraphEvents::Take(LONG timeout, Event& event)
{
    std::unique_lock lock(m_mutex);
    RETURN_HR_IF(E_ABORT, !Wait(lock, timeout, [&] { return !m_queue.empty(); }));
    event = m_queue.front();
    m_queue.pop_front();
    return S_OK;
}

HRESULT GraphEvents::WaitForOutcome(LONG timeout, LONG& code)
{
    std::unique_lock lock(m_mutex);
    code = 0;
    RETURN_HR_IF(E_ABORT, !Wait(lock, timeout, [&] { return m_outcome != 0 || !m_running; }));
    // A stop wakes the waiter and takes precedence over an outcome already set.
    RETURN_HR_IF(VFW_E_WRONG_STATE, !m_running);
    code = m_outcome;
    return S_OK;
}
