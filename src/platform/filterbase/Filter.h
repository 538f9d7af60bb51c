#pragma once

#include "platform/filterbase/Pin.h"
#include "platform/support/Lock.h"

#include <memory>

/// A filter's identity, pins, state and way to its graph.
class CBaseFilter : public Implements<CUnknown, IBaseFilter> {
public:
    explicit CBaseFilter(REFCLSID clsid, IUnknown* outer = nullptr) : Implements(outer), m_clsid(clsid) {}

    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;
    STDMETHODIMP EnumPins(IEnumPins** pins) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR* vendor) override;

    /// Held while the state or a connection changes. A streaming thread must never take it: OnStop waits for such
    /// threads. Nothing below takes it.
    CriticalSection& Lock() const { return m_lock; }

    REFCLSID ClassId() const { return m_clsid; }
    FILTER_STATE State() const { return m_state; }
    bool IsStopped() const { return m_state == State_Stopped; }

    /// Makes a Pin(filter, arguments...), which lives as long as the filter: AddPin<CMyPin>(*this, L"Input").
    template <class Pin, class Filter, class... Arguments>
    static Pin& AddPin(Filter& filter, Arguments&&... arguments)
    {
        auto pin = std::make_unique<Pin>(filter, std::forward<Arguments>(arguments)...);
        return static_cast<Pin&>(filter.AdoptPin(std::move(pin)));
    }

    /// Disconnects the pin and takes it off the list. It stays alive for those who still refer to it.
    void RemovePin(CBasePin& pin);

    std::vector<CBasePin*> Pins() const;
    int GetPinCount() const { return int(Pins().size()); }
    CBasePin* GetPin(int index) const;

    /// Tells the graph that this renderer has had all of its streams. A graph counts that only while it runs, so in
    /// a paused filter it waits for Run.
    void NotifyComplete();

    /// Tells the graph that streaming has ended with an error.
    void NotifyAbort(HRESULT error) { NotifyEvent(EC_ERRORABORT, error, 0); }

    void NotifyEvent(LONG code, LONG_PTR first, LONG_PTR second);

protected:
    /// The filter has left the stopped state and its allocators are committed. A failure stops it again.
    virtual HRESULT OnStart() { return S_OK; }

    /// The filter is stopped and its allocators are decommitted; streaming threads end here. Also follows a failed
    /// OnStart.
    virtual HRESULT OnStop() { return S_OK; }

private:
    CBasePin& AdoptPin(std::unique_ptr<CBasePin> pin);
    HRESULT Start();
    void SendPendingCompletion();

    const CLSID m_clsid;
    mutable CriticalSection m_lock;
    std::atomic<FILTER_STATE> m_state = State_Stopped;
    std::atomic<bool> m_completionPending = false;

    mutable std::mutex m_mutex; ///< Guards what follows.
    std::vector<std::unique_ptr<CBasePin>> m_ownedPins;
    std::vector<CBasePin*> m_pins;
    std::wstring m_name;
    ComPtr<IReferenceClock> m_clock;
    // The graph owns the filter, so these hold no reference.
    IFilterGraph* m_graph = nullptr;
    IMediaEventSink* m_eventSink = nullptr;
};
