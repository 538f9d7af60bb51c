/*
 * Carries out a filter's state changes and keeps its pin list and its link to the graph. Pause
 * takes a stopped filter through its pins' OnStart and then its own; Run pauses first if it must;
 * Stop calls the pins' OnStop and then the filter's. State changes hold m_lock, while the pins,
 * name, clock and graph have m_mutex, so a streaming thread can still send events while Stop waits
 * for it.
 */
#include "platform/filterbase/Filter.h"

#include "platform/filterbase/Enumerator.h"
#include "platform/filterbase/Topology.h"
#include "platform/support/Text.h"

STDMETHODIMP CBaseFilter::GetClassID(CLSID* clsid)
{
    RETURN_IF_NULL(clsid);
    *clsid = m_clsid;
    return S_OK;
}

STDMETHODIMP CBaseFilter::Stop()
try {
    const AutoLock lock(m_lock);
    // The state changes first, so whoever reads it during the calls below already sees the stop. A
    // second Stop does nothing.
    if (m_state.exchange(State_Stopped) == State_Stopped)
        return S_OK;
    for (CBasePin* pin : Pins())
        pin->OnStop();
    return OnStop();
}
CATCH_RETURN()

STDMETHODIMP CBaseFilter::Pause()
{
    const AutoLock lock(m_lock);
    // Going from running to paused needs only the new state.
    if (m_state.exchange(State_Paused) != State_Stopped)
        return S_OK;

    const HRESULT result = Start();
    // The state is already paused, so Stop does not return early and also stops the pins that did
    // start. It takes m_lock again on this thread, which therefore has to be recursive. The caller
    // gets the error from Start.
    if (FAILED(result))
        Stop();
    return result;
}

HRESULT CBaseFilter::Start()
try {
    // Drops a completion left over from an earlier run.
    m_completionPending = false;
    for (CBasePin* pin : Pins())
        RETURN_IF_FAILED(pin->OnStart());
    return OnStart();
}
CATCH_RETURN()

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME)
{
    const AutoLock lock(m_lock);
    if (IsStopped())
        RETURN_IF_FAILED(Pause());
    m_state = State_Running;
    SendPendingCompletion();
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* state)
{
    RETURN_IF_NULL(state);
    *state = m_state;
    return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* clock)
{
    const std::lock_guard lock(m_mutex);
    m_clock = clock;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** clock)
{
    const std::lock_guard lock(m_mutex);
    return m_clock.CopyTo(clock);
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins)
try {
    const std::vector<CBasePin*> own = Pins();
    return Make<CEnumerator<IEnumPins, ComPtr<IPin>>>(std::vector<ComPtr<IPin>>(own.begin(), own.end())).CopyTo(pins);
}
CATCH_RETURN()

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** pin)
try {
    RETURN_IF_NULL(id, pin);
    *pin = nullptr;
    for (CBasePin* candidate : Pins()) {
        if (candidate->Name() == id)
            return ComPtr<IPin>(candidate).CopyTo(pin);
    }
    return VFW_E_NOT_FOUND;
}
CATCH_RETURN()

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info)
{
    RETURN_IF_NULL(info);
    const std::lock_guard lock(m_mutex);
    CopyToField(info->achName, m_name);
    // The member holds no reference, so the temporary ComPtr takes one for the caller.
    return ComPtr(m_graph).CopyTo(&info->pGraph);
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
try {
    const auto eventSink = TryQuery<IMediaEventSink>(graph);
    const std::lock_guard lock(m_mutex);
    m_name = name ? name : L"";
    m_graph = graph;
    m_eventSink = eventSink.Get();
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR*)
{
    return E_NOTIMPL;
}

CBasePin& CBaseFilter::AdoptPin(std::unique_ptr<CBasePin> pin)
{
    const std::lock_guard lock(m_mutex);
    m_ownedPins.push_back(std::move(pin));
    // m_ownedPins keeps the pin for the filter's life, while m_pins lists those on show; RemovePin
    // shortens only the latter.
    return *m_pins.emplace_back(m_ownedPins.back().get());
}

void CBaseFilter::RemovePin(CBasePin& pin)
{
    DisconnectBothEnds(pin);
    const std::lock_guard lock(m_mutex);
    std::erase(m_pins, &pin);
}

std::vector<CBasePin*> CBaseFilter::Pins() const
{
    const std::lock_guard lock(m_mutex);
    // Returns a copy, so callers can walk the pins without holding m_mutex.
    return m_pins;
}

CBasePin* CBaseFilter::GetPin(int index) const
{
    const std::lock_guard lock(m_mutex);
    // A negative index becomes a huge size_t, so one comparison covers both ends: with two pins,
    // -1 and 2 both give null.
    return size_t(index) < m_pins.size() ? m_pins[index] : nullptr;
}

void CBaseFilter::NotifyComplete()
{
    m_completionPending = true;
    SendPendingCompletion();
}

void CBaseFilter::SendPendingCompletion()
{
    // NotifyComplete sets the flag before it reads the state, and Run sets the state before it
    // reads the flag, so at least one of them sees both. The exchange lets just one send the
    // event.
    if (m_state == State_Running && m_completionPending.exchange(false))
        NotifyEvent(EC_COMPLETE, S_OK, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this)));
}

void CBaseFilter::NotifyEvent(LONG code, LONG_PTR first, LONG_PTR second)
{
    std::unique_lock lock(m_mutex);
    IMediaEventSink* const sink = m_eventSink;
    // The sink may call back into this filter, and m_mutex is not recursive.
    lock.unlock();
    if (sink)
        sink->Notify(code, first, second);
}
