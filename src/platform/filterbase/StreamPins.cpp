/*
 * Carries samples from an output pin to the input pin at its other end. On connecting, the output
 * pin finds the peer's IMemInputPin and settles an allocator with it; buffers then come from that
 * allocator and go to the receiver, while end of stream, flushes and new segments go through the
 * peer's IPin. The allocator is committed when the filter starts and decommitted when it stops.
 * The input pin holds the flushing flag that CheckStreaming reports.
 */
#include "platform/filterbase/StreamPins.h"

#include "platform/filterbase/Allocator.h"

#include <algorithm>

namespace {

// The temporary that Peer() returns lives until the call is over, so a disconnect on another
// thread cannot release the peer in the middle of it.
template <class Method, class... Arguments>
HRESULT CallIfConnected(const ComPtr<IPin>& peer, Method method, Arguments... arguments)
{
    return peer ? (*peer.*method)(arguments...) : VFW_E_NOT_CONNECTED;
}

} // namespace

STDMETHODIMP CBaseInputPin::BeginFlush()
{
    m_flushing = true;
    return S_OK;
}

STDMETHODIMP CBaseInputPin::EndFlush()
{
    m_flushing = false;
    return S_OK;
}

STDMETHODIMP CBaseInputPin::GetAllocator(IMemAllocator** allocator)
try {
    return Make<CMemAllocator>().CopyTo(allocator);
}
CATCH_RETURN()

STDMETHODIMP CBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL)
{
    // The pin keeps no reference to the allocator, so there is nothing to undo on disconnecting.
    return allocator ? S_OK : E_POINTER;
}

STDMETHODIMP CBaseInputPin::ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed)
{
    RETURN_IF_NULL(samples, processed);
    for (*processed = 0; *processed < count; ++*processed) {
        // S_FALSE ends the loop as well as a failure, and the sample that caused it is not
        // counted: if the third of five gets S_FALSE, processed is 2.
        if (const HRESULT result = Receive(samples[*processed]); result != S_OK)
            return result;
    }
    return S_OK;
}

HRESULT CBaseInputPin::CheckStreaming() const
{
    RETURN_HR_IF(VFW_E_WRONG_STATE, Filter().IsStopped());
    return m_flushing ? S_FALSE : S_OK;
}

HRESULT CBaseInputPin::OnStart()
{
    // A flush still open when the filter stopped would otherwise make CheckStreaming answer
    // S_FALSE after the restart.
    m_flushing = false;
    return S_OK;
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(ComPtr<IMediaSample>& sample)
{
    return m_allocator ? m_allocator->GetBuffer(sample.Put(), nullptr, nullptr, 0) : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample)
{
    return m_receiver ? m_receiver->Receive(sample) : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverEndOfStream()
{
    return CallIfConnected(Peer(), &IPin::EndOfStream);
}

HRESULT CBaseOutputPin::DeliverBeginFlush()
{
    return CallIfConnected(Peer(), &IPin::BeginFlush);
}

HRESULT CBaseOutputPin::DeliverEndFlush()
{
    return CallIfConnected(Peer(), &IPin::EndFlush);
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    return CallIfConnected(Peer(), &IPin::NewSegment, start, stop, rate);
}

ALLOCATOR_PROPERTIES CBaseOutputPin::NeededBuffers()
{
    // A type may give a sample size of 0, so at least one byte is asked for.
    return {.cBuffers = 2, .cbBuffer = std::max<LONG>(Type().lSampleSize, 1), .cbAlign = 1};
}

HRESULT CBaseOutputPin::OnConnect()
{
    const auto receiver = Peer().TryAs<IMemInputPin>();
    RETURN_HR_IF(VFW_E_NO_TRANSPORT, !receiver);

    ComPtr<IMemAllocator> theirs;
    // Any failure with the receiver's allocator, buffers that are too small included, leads to a
    // new one of our own. Only if that fails too does the connection fail.
    if (FAILED(receiver->GetAllocator(theirs.Put())) || FAILED(UseAllocator(theirs, *receiver)))
        RETURN_IF_FAILED(UseAllocator(Make<CMemAllocator>(), *receiver));
    m_receiver = receiver;
    return S_OK;
}

HRESULT CBaseOutputPin::UseAllocator(ComPtr<IMemAllocator> allocator, IMemInputPin& receiver)
{
    ALLOCATOR_PROPERTIES required{};
    // An answer such as the E_NOTIMPL of CBaseInputPin means that the receiver has no wishes.
    if (FAILED(receiver.GetAllocatorRequirements(&required)))
        required = {};

    const ALLOCATOR_PROPERTIES needed = NeededBuffers();
    // The larger wish wins field by field: 2 buffers of 4096 bytes against 4 of 1024 make a
    // request for 4 of 4096. The prefix is the receiver's alone.
    ALLOCATOR_PROPERTIES request{std::max(needed.cBuffers, required.cBuffers),
                                 std::max(needed.cbBuffer, required.cbBuffer),
                                 std::max<LONG>({needed.cbAlign, required.cbAlign, 1}), required.cbPrefix};
    ALLOCATOR_PROPERTIES actual{};
    RETURN_IF_FAILED(allocator->SetProperties(&request, &actual));
    RETURN_HR_IF(VFW_E_NO_ALLOCATOR, actual.cbBuffer < needed.cbBuffer);
    RETURN_IF_FAILED(receiver.NotifyAllocator(allocator.Get(), FALSE));
    // Kept only once the receiver has agreed, so a failed attempt leaves nothing behind.
    m_allocator = std::move(allocator);
    return S_OK;
}

void CBaseOutputPin::OnDisconnect()
{
    m_receiver.Reset();
    m_allocator.Reset();
}

HRESULT CBaseOutputPin::OnStart()
{
    return m_allocator ? m_allocator->Commit() : S_OK;
}

void CBaseOutputPin::OnStop()
{
    // Decommit makes a waiting GetBuffer fail, which frees a thread blocked in GetDeliveryBuffer.
    if (m_allocator)
        m_allocator->Decommit();
}
