#pragma once

#include "platform/DirectShow.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

/// The graph's event queue and the outcome of its run. It never calls out, so any thread may use it at any time.
class GraphEvents {
public:
    struct Event {
        LONG code = 0;
        LONG_PTR first = 0;
        LONG_PTR second = 0;
    };

    /// Forgets the last run. The next is complete when each of these renderers has said so.
    void Expect(std::vector<const IBaseFilter*> renderers);
    void SetRunning(bool running);

    void Post(Event event);

    // Both give E_ABORT when the time is up. A negative timeout has no end.
    HRESULT Take(LONG timeout, Event& event);
    HRESULT WaitForOutcome(LONG timeout, LONG& code);

private:
    bool CountCompletion(const IBaseFilter* renderer);

    template <class Condition>
    bool Wait(std::unique_lock<std::mutex>& lock, LONG timeout, Condition condition);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Event> m_queue;
    std::vector<const IBaseFilter*> m_unfinished;
    LONG m_outcome = 0; ///< The first of completion and the two aborts.
    bool m_running = false;
};
