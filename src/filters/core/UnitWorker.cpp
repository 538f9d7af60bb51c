/*
 * Runs a sink on a thread of its own behind a bounded queue. Push fills the queue and Work empties
 * it through Pop. Close, which both Stop and the worker call, empties it and wakes both sides,
 * after which Pop and Push turn units away. m_mutex guards the queue, its byte count and the open
 * flag, but the sink runs without it.
 */
#include "filters/core/UnitWorker.h"

#include "platform/DirectShow.h"

namespace {

constexpr size_t kMaxBytes = 12 << 20;
// Keeps a stream of small units from running far ahead of the others, which a muxer would have to store.
constexpr size_t kMaxUnits = 64;
constexpr size_t kBatchBytes = 128 << 10;
constexpr size_t kBatchUnits = 16;

} // namespace

void UnitWorker::Start(UnitSink sink)
{
    Stop();
    const std::lock_guard lock(m_mutex);
    m_thread = std::thread(&UnitWorker::Work, this, std::move(sink));
    m_open = true;
}

void UnitWorker::Stop()
{
    Close();
    if (m_thread.joinable())
        m_thread.join();
}

HRESULT UnitWorker::Push(Unit unit)
{
    std::unique_lock lock(m_mutex);
    // A Push that finds 64 units or 12 MiB waits until fewer than 32 units and less than 6 MiB are
    // left, so that the two threads do not alternate at the limit.
    if (IsFilledTo(1))
        m_roomMade.wait(lock, [this] { return !IsFilledTo(2); });
    RETURN_HR_IF(VFW_E_WRONG_STATE, !m_open);

    m_units.push_back(std::move(unit));
    m_bytes += m_units.back().Bytes();
    if (HasBatch())
        m_batchReady.notify_one();
    return S_OK;
}

void UnitWorker::Work(const UnitSink& sink)
{
    for (Unit unit; Pop(unit);) {
        const bool last = unit.IsEnd();
        if (FAILED(sink(std::move(unit))) || last)
            Close();
    }
}

bool UnitWorker::Pop(Unit& unit)
{
    std::unique_lock lock(m_mutex);
    // A batch is awaited only when the queue has run dry; what is there is then taken unit by
    // unit.
    if (m_units.empty())
        m_batchReady.wait(lock, [this] { return !m_open || HasBatch(); });
    if (!m_open)
        return false;

    unit = std::move(m_units.front());
    m_units.pop_front();
    m_bytes -= unit.Bytes();
    if (!IsFilledTo(2))
        m_roomMade.notify_all();
    return true;
}

void UnitWorker::Close()
{
    const std::lock_guard lock(m_mutex);
    m_open = false;
    m_units.clear();
    m_bytes = 0;
    m_batchReady.notify_all();
    m_roomMade.notify_all();
}

bool UnitWorker::HasBatch() const
{
    // The end counts as a batch, or a short tail would wait for units that never come.
    return m_bytes >= kBatchBytes || m_units.size() >= kBatchUnits || (!m_units.empty() && m_units.back().IsEnd());
}

bool UnitWorker::IsFilledTo(size_t divisor) const
{
    return m_bytes >= kMaxBytes / divisor || m_units.size() >= kMaxUnits / divisor;
}
