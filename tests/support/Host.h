// A host that records the converter's events.
#pragma once

#include "platform/filterbase/Unknown.h"
#include "support/Server.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// The most that a test waits for a run, or for anything that a run does.
inline constexpr auto kLongestRun = std::chrono::minutes(5);

/// Ends the tests when the scope that holds it lasts longer than kLongestRun: a call that hangs cannot be left
/// otherwise.
class Watchdog {
public:
    explicit Watchdog(const char* what);
    ~Watchdog();

private:
    std::mutex m_lock;
    std::condition_variable m_done;
    bool m_isDone = false;
    std::thread m_thread;
};

struct Event {
    std::wstring name;
    std::vector<VARTYPE> types;      ///< These three hold every argument, in the order of declaration.
    std::vector<int64_t> numbers;    ///< 0 for a text.
    std::vector<std::wstring> texts; ///< Empty for a number.
};

/// The events of one run.
struct RunLog {
    std::vector<Event> events;

    std::vector<Event> Named(std::wstring_view name) const;
    std::vector<HRESULT> Errors() const;
    /// The argument of "OnStop".
    HRESULT Result() const;
    /// One start first, one stop with S_OK last, and no error.
    testing::AssertionResult Succeeded() const;
};

class RecordingSink : public Implements<CUnknown, IDispatch> {
public:
    /// Runs on the worker thread before the event is recorded.
    std::function<void(const Event&)> onEvent;

    /// Waits for "OnStop" and takes the events up to it.
    RunLog WaitForStop();
    RunLog Peek();

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    RunLog m_log;
};

ComPtr<IConnectionPoint> EventPointOf(const ComPtr<IZAR9MediaConverter>& converter);

struct Host {
    Host();

    /// Starts the queued jobs and waits for their end.
    RunLog Run();

    ComPtr<RecordingSink> sink = Make<RecordingSink>();
    ComPtr<IZAR9MediaConverter> converter = CreateServerObject<IZAR9MediaConverter>(CLSID_ZAR9MediaConverter);
};
