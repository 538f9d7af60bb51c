/*
 * Serves a byte source to a downstream DirectShow filter that pulls data through IAsyncReader,
 * either by queued requests or by direct synchronous reads. The queue and the flushing flag share
 * one mutex, and the byte source has another.
 */
#pragma once

#include "filters/sources/ByteSource.h"
#include "platform/filterbase/Pin.h"

#include <condition_variable>
#include <deque>

/// An output from which the next filter pulls bytes. A request is carried out by the thread that waits for it.
class CReaderPin final : public Implements<CBasePin, IAsyncReader> {
public:
    CReaderPin(CBaseFilter& filter, REFGUID subtype, ByteSourcePtr bytes)
        : Implements(filter, PINDIR_OUTPUT, L"Output"), m_subtype(subtype), m_bytes(std::move(bytes))
    {}

    STDMETHODIMP RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* properties,
                                  IMemAllocator** actual) override;
    STDMETHODIMP Request(IMediaSample* sample, DWORD_PTR cookie) override;
    STDMETHODIMP WaitForNext(DWORD timeout, IMediaSample** sample, DWORD_PTR* cookie) override;
    STDMETHODIMP SyncReadAligned(IMediaSample* sample) override;
    STDMETHODIMP SyncRead(LONGLONG position, LONG length, BYTE* data) override;
    STDMETHODIMP Length(LONGLONG* total, LONGLONG* available) override;
    STDMETHODIMP BeginFlush() override { return SetFlushing(true); }
    STDMETHODIMP EndFlush() override { return SetFlushing(false); }

    // The subtype is fixed at construction, so the single offer stays the same for the pin's life.
    MediaTypes OfferedTypes() override { return {CMediaType(MEDIATYPE_Stream, m_subtype)}; }

private:
    HRESULT SetFlushing(bool flushing);

    const GUID m_subtype;
    // Apart from m_requestMutex, so that queuing or flushing need not wait for a read. The pointer
    // below is const; only the source behind it can need the lock.
    std::mutex m_bytesMutex;
    const ByteSourcePtr m_bytes;

    std::mutex m_requestMutex; ///< Guards what follows.
    // Change the queue or the flag under m_requestMutex before notifying, or a waiter can miss the
    // change.
    std::condition_variable m_changed;
    // Each sample is paired with its caller's cookie, which WaitForNext hands back with it.
    std::deque<std::pair<IMediaSample*, DWORD_PTR>> m_requests; ///< The references stay the caller's.
    bool m_flushing = false;
};
