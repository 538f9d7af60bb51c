/*
 * Takes the converter's events through IDispatch and turns them into a RunState that another
 * thread can wait for. Subscribe connects the sink once; BeginRun has to clear the state before
 * each start, as Converter::Convert does. Invoke then writes the state under m_lock, and Wait
 * hands out copies of it.
 */
#include "Events.h"

#include <algorithm>
#include <string_view>

namespace {

enum Event : DISPID { OnProgress, OnError, OnStop };
// In the order of Event: GetIDsOfNames returns the index as the DISPID, so OnStop is 2 in both.
constexpr std::wstring_view kEventNames[] = {L"OnProgress", L"OnError", L"OnStop"};

} // namespace

void EventSink::Subscribe(IZAR9MediaConverter& converter)
{
    const std::string reason = "the converter offers no events";
    void* found = nullptr;
    Require(converter.QueryInterface(IID_IConnectionPointContainer, &found), reason);
    const Ref<IConnectionPointContainer> container(static_cast<IConnectionPointContainer*>(found));

    IConnectionPoint* point = nullptr;
    Require(container->FindConnectionPoint(DIID_ZAR9MediaConverterEvents, &point), reason);
    DWORD cookie = 0;
    Require(Ref<IConnectionPoint>(point)->Advise(this, &cookie), reason);
}

void EventSink::BeginRun()
{
    const std::lock_guard lock(m_lock);
    // Without this, Wait would return at once with the previous run's stop.
    m_state = {};
}

RunState EventSink::Wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_lock);
    m_stopped.wait_for(lock, timeout, [this] { return m_state.stopped; });
    return m_state;
}

STDMETHODIMP EventSink::QueryInterface(REFIID iid, void** object)
{
    *object = iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_ZAR9MediaConverterEvents ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP EventSink::GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids)
{
    const auto* known = std::ranges::find(kEventNames, names[0]);
    ids[0] = known != std::end(kEventNames) ? static_cast<DISPID>(known - kEventNames) : DISPID_UNKNOWN;
    return ids[0] != DISPID_UNKNOWN ? S_OK : DISP_E_UNKNOWNNAME;
}

STDMETHODIMP EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*)
{
    // IDispatch passes arguments last first: of six, position 1 is rgvarg[4] and position 5 is
    // rgvarg[0].
    const auto argument = [&](UINT position) { return arguments->rgvarg[arguments->cArgs - 1 - position]; };

    const std::lock_guard lock(m_lock);
    if (id == OnProgress) {
        m_state.permille = argument(1).lVal;
        m_state.bytes = argument(5).llVal;
        return S_OK;
    }
    // Keeps the first failure: once OnError has stored a failure code, OnStop leaves it and its
    // text alone.
    if (m_state.result == S_OK) {
        m_state.result = argument(0).lVal;
        m_state.errorText = id == OnError ? ToUtf8(argument(1).bstrVal) : "";
    }
    m_state.stopped = id == OnStop;
    m_stopped.notify_all();
    return S_OK;
}
