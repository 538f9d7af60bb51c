// The two ends of a connection over which samples are pushed.
#pragma once

#include "platform/filterbase/Filter.h"

class CBaseInputPin : public Implements<CBasePin, IMemInputPin> {
public:
    CBaseInputPin(CBaseFilter& filter, std::wstring name) : Implements(filter, PINDIR_INPUT, std::move(name)) {}

    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

    STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
    STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

    /// What Receive and EndOfStream begin with: VFW_E_WRONG_STATE when stopped, S_FALSE while flushing, else S_OK.
    HRESULT CheckStreaming() const;

protected:
    HRESULT OnStart() override;

private:
    std::atomic<bool> m_flushing = false;
};

/// An override of one of the four hooks calls the one here too.
class CBaseOutputPin : public CBasePin {
public:
    CBaseOutputPin(CBaseFilter& filter, std::wstring name) : CBasePin(filter, PINDIR_OUTPUT, std::move(name)) {}

    // All of these give VFW_E_NOT_CONNECTED on a pin that is not.

    /// Waits for a free buffer of the connection's allocator; fails once the filter stops.
    HRESULT GetDeliveryBuffer(ComPtr<IMediaSample>& sample);
    HRESULT Deliver(IMediaSample* sample);
    HRESULT DeliverEndOfStream();
    HRESULT DeliverBeginFlush();
    HRESULT DeliverEndFlush();
    HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate = 1.0);

protected:
    /// The least that the pin needs of the allocator. By default two buffers of the type's sample size. Our own
    /// allocator takes memory only for buffers that get used.
    virtual ALLOCATOR_PROPERTIES NeededBuffers();

    HRESULT OnConnect() override;
    void OnDisconnect() override;
    HRESULT OnStart() override;
    void OnStop() override;

private:
    HRESULT UseAllocator(ComPtr<IMemAllocator> allocator, IMemInputPin& receiver);

    // Both change only while the filter is stopped.
    ComPtr<IMemInputPin> m_receiver;
    ComPtr<IMemAllocator> m_allocator;
};
