#pragma once

#include "filters/core/Unit.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

/// A thread that hands units to a sink, behind a queue bounded in bytes. It ends after the end of the stream or a
/// failure of the sink. Small units are taken up in batches, so one may wait here until a few more have followed it.
class UnitWorker {
public:
    UnitWorker() = default;
    ~UnitWorker() { Stop(); }

    /// The sink reports its own failures and does not throw.
    void Start(UnitSink sink);
    /// Discards what is queued, releases a waiting Push and waits for the sink to return. Not from the sink itself.
    void Stop();

    /// Waits for room. VFW_E_WRONG_STATE when the worker is not running.
    HRESULT Push(Unit unit);

private:
    void Work(const UnitSink& sink);
    bool Pop(Unit& unit);
    void Close();
    bool HasBatch() const;
    bool IsFilledTo(size_t divisor) const;

    std::mutex m_mutex;
    std::condition_variable m_batchReady;
    std::condition_variable m_roomMade;
    std::deque<Unit> m_units;
    size_t m_bytes = 0;
    bool m_open = false;
    std::thread m_thread;
};
