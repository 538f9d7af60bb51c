/*
 * Runs a converter and records the events it sends. Invoke adds each event to the log under a
 * lock, while WaitForStop sleeps on the test's thread until an "OnStop" is there and then takes
 * that run out of the log. RunLog answers questions about the events taken. Waits are bounded by
 * kLongestRun, after which the process is aborted.
 */
#include "support/Host.h"

#include <algorithm>

namespace {

// The position is the dispatch ID: GetIDsOfNames hands it out and Invoke uses it as an index.
constexpr std::wstring_view kEventNames[] = {L"OnStart", L"OnProgress", L"OnError", L"OnStop"};

// A true VT_BOOL gives -1, the value of VARIANT_TRUE.
int64_t NumberOf(const VARIANT& value)
{
    return value.vt == VT_I8 ? value.llVal : value.vt == VT_I4 ? value.lVal : value.vt == VT_BOOL ? value.boolVal : 0;
}

} // namespace

Watchdog::Watchdog(const char* what)
    : m_thread([this, what] {
          std::unique_lock lock(m_lock);
          // The flag is checked before sleeping, so a scope that ends before this thread gets here
          // is not missed.
          if (!m_done.wait_for(lock, kLongestRun, [this] { return m_isDone; })) {
              ADD_FAILURE() << what << " hangs";
              std::abort();
          }
      })
{}

Watchdog::~Watchdog()
{
    {
        const std::lock_guard lock(m_lock);
        m_isDone = true;
    }
    m_done.notify_all();
    m_thread.join();
}

std::vector<Event> RunLog::Named(std::wstring_view name) const
{
    std::vector<Event> named = events;
    std::erase_if(named, [&](const Event& event) { return event.name != name; });
    return named;
}

std::vector<HRESULT> RunLog::Errors() const
{
    std::vector<HRESULT> codes;
    for (const Event& error : Named(L"OnError"))
        codes.push_back(static_cast<HRESULT>(error.numbers.at(0)));
    return codes;
}

HRESULT RunLog::Result() const
{
    const std::vector<Event> stops = Named(L"OnStop");
    // No stop, or more than one, counts as E_UNEXPECTED, and so does an empty log.
    return stops.size() == 1 ? static_cast<HRESULT>(stops[0].numbers.at(0)) : E_UNEXPECTED;
}

testing::AssertionResult RunLog::Succeeded() const
{
    if (Result() == S_OK && Errors().empty() && Named(L"OnStart").size() == 1 && events[0].name == L"OnStart")
        return testing::AssertionSuccess();

    testing::AssertionResult failure = testing::AssertionFailure();
    for (const Event& event : events) {
        if (event.name != L"OnProgress")
            failure << Narrow(event.name) << " " << (event.numbers.empty() ? "" : ResultText(event.numbers[0])) << "; ";
    }
    return failure;
}

RunLog RecordingSink::WaitForStop()
{
    std::unique_lock lock(m_lock);
    std::vector<Event>& events = m_log.events;
    // Searches anew each time, because events added during the wait may invalidate iterators.
    const auto findStop = [&] { return std::ranges::find(events, L"OnStop", &Event::name); };
    if (!m_changed.wait_for(lock, kLongestRun, [&] { return findStop() != events.end(); })) {
        ADD_FAILURE() << "The run hangs";
        std::abort();
    }
    RunLog run{{events.begin(), findStop() + 1}};
    // Events after the stop remain for the next call.
    events.erase(events.begin(), findStop() + 1);
    return run;
}

RunLog RecordingSink::Peek()
{
    const std::lock_guard lock(m_lock);
    return m_log;
}

STDMETHODIMP RecordingSink::GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids)
{
    // A name that is not found gives 4, the size of the array, which the next line turns into an
    // error.
    ids[0] = static_cast<DISPID>(std::ranges::find(kEventNames, names[0]) - kEventNames);
    return ids[0] < std::ssize(kEventNames) ? S_OK : DISP_E_UNKNOWNNAME;
}

STDMETHODIMP RecordingSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*)
{
    Event event{std::wstring(kEventNames[id])};
    // Arguments arrive last first, so counting down restores the declared order.
    for (UINT index = arguments->cArgs; index-- > 0;) {
        const VARIANT& value = arguments->rgvarg[index];
        event.types.push_back(value.vt);
        event.numbers.push_back(NumberOf(value));
        event.texts.emplace_back(value.vt == VT_BSTR ? value.bstrVal : L"");
    }
    // Called without the lock, so the handler may use Peek. WaitForStop cannot return before the
    // handler for "OnStop" is done.
    if (onEvent)
        onEvent(event);

    const std::lock_guard lock(m_lock);
    m_log.events.push_back(std::move(event));
    m_changed.notify_all();
    return S_OK;
}

ComPtr<IConnectionPoint> EventPointOf(const ComPtr<IZAR9MediaConverter>& converter)
{
    ComPtr<IConnectionPoint> point;
    EXPECT_OK(
        converter.TryAs<IConnectionPointContainer>()->FindConnectionPoint(DIID_ZAR9MediaConverterEvents, point.Put()));
    return point;
}

Host::Host()
{
    DWORD cookie = 0;
    EXPECT_OK(EventPointOf(converter)->Advise(sink.Get(), &cookie));
}

RunLog Host::Run()
{
    const HRESULT started = converter->Start();
    EXPECT_OK(started);
    // Without a started run no "OnStop" would come, and waiting would end in the abort.
    return started == S_OK ? sink->WaitForStop() : RunLog{};
}
