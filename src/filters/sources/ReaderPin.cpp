/*
 * Serves byte ranges of a source to a downstream filter, either at once or through a queue. Queued
 * requests are only stored; the read itself happens on the thread that waits for the next one, and
 * ends in the same synchronous read as direct calls. One mutex guards the queue and the flushing
 * state, another the bytes, so that reads take turns.
 */
#include "filters/sources/ReaderPin.h"

#include "platform/filterbase/Allocator.h"

#include <algorithm>

STDMETHODIMP CReaderPin::RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* properties,
                                          IMemAllocator** actual)
try {
    RETURN_IF_NULL(properties, actual);
    properties->cbAlign = std::max<LONG>(properties->cbAlign, 1);
    ALLOCATOR_PROPERTIES granted{};
    ComPtr<IMemAllocator> allocator = preferred;
    // The caller's allocator is used only if it accepts the properties; with none, or on a
    // refusal, an allocator of our own takes them.
    if (!allocator || FAILED(allocator->SetProperties(properties, &granted))) {
        allocator = Make<CMemAllocator>();
        RETURN_IF_FAILED(allocator->SetProperties(properties, &granted));
    }
    return allocator.CopyTo(actual);
}
CATCH_RETURN()

STDMETHODIMP CReaderPin::Request(IMediaSample* sample, DWORD_PTR cookie)
try {
    RETURN_IF_NULL(sample);
    const std::lock_guard lock(m_requestMutex);
    RETURN_HR_IF(VFW_E_WRONG_STATE, m_flushing);
    m_requests.emplace_back(sample, cookie);
    m_changed.notify_one();
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CReaderPin::WaitForNext(DWORD timeout, IMediaSample** sample, DWORD_PTR* cookie)
{
    RETURN_IF_NULL(sample, cookie);
    *sample = nullptr;
    std::unique_lock lock(m_requestMutex);
    // INFINITE is seven weeks, which will do.
    m_changed.wait_for(lock, std::chrono::milliseconds(timeout), [this] { return m_flushing || !m_requests.empty(); });
    // Woken by flushing or timed out, with no request to give back: the sample stays null.
    if (m_requests.empty())
        return m_flushing ? VFW_E_WRONG_STATE : VFW_E_TIMEOUT;

    std::tie(*sample, *cookie) = m_requests.front();
    m_requests.pop_front();
    // While flushing, a queued request is still handed back with its cookie, but unread, so
    // repeated calls empty the queue.
    RETURN_HR_IF(VFW_E_WRONG_STATE, m_flushing);
    // Released before the read, so that new requests and flushing need not wait for it.
    lock.unlock();
    return SyncReadAligned(*sample);
}

STDMETHODIMP CReaderPin::SyncReadAligned(IMediaSample* sample)
{
    RETURN_IF_NULL(sample);
    // The sample's times say which bytes are wanted, one to the second.
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    BYTE* data = nullptr;
    RETURN_IF_FAILED(sample->GetTime(&start, &stop));
    RETURN_IF_FAILED(sample->GetPointer(&data));
    // With 10,000,000 units to the second, times of 5,120,000,000 and 10,240,000,000 give position
    // 512 and length 512.
    const int64_t position = start / kUnitsPerSecond;
    const int64_t length = stop / kUnitsPerSecond - position;
    RETURN_HR_IF(E_INVALIDARG, position < 0 || length < 0 || length > sample->GetSize());

    sample->SetActualDataLength(LONG(m_bytes->Clip(position, {data, size_t(length)}).size()));
    return SyncRead(position, LONG(length), data);
}

STDMETHODIMP CReaderPin::SyncRead(LONGLONG position, LONG length, BYTE* data)
try {
    RETURN_IF_NULL(data);
    RETURN_HR_IF(E_INVALIDARG, position < 0 || length < 0);
    const std::lock_guard lock(m_bytesMutex);
    const std::span<BYTE> part = m_bytes->Clip(position, {data, size_t(length)});
    if (!part.empty())
        RETURN_IF_FAILED(m_bytes->Read(position, part));
    // A range that was clipped still succeeds, with S_FALSE to tell that fewer bytes came than
    // were asked for.
    return std::ssize(part) == length ? S_OK : S_FALSE;
}
CATCH_RETURN()

STDMETHODIMP CReaderPin::Length(LONGLONG* total, LONGLONG* available)
{
    RETURN_IF_NULL(total, available);
    *total = *available = m_bytes->Size();
    return S_OK;
}

HRESULT CReaderPin::SetFlushing(bool flushing)
{
    const std::lock_guard lock(m_requestMutex);
    m_flushing = flushing;
    // All waiters must see the change, whereas a new request wakes just one.
    m_changed.notify_all();
    return S_OK;
}
