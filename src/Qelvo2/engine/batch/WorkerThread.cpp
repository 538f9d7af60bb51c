/*
 * Runs a derived class's hooks on a thread that Start creates when none is serving. Start raises
 * m_requested, and ThreadProc takes requests until TakeRequest finds none, so a run started after
 * EndRun reuses the thread. m_running bars a second Start, while m_serving tells Start and Join
 * whether the loop may still touch the object. These flags change only under m_mutex, which is not
 * held while hooks run.
 */
#include "Qelvo2/engine/batch/WorkerThread.h"

#include "platform/support/Module.h"
#include "platform/support/Result.h"

#include <utility>

namespace {

class ComInitScope {
public:
    // S_FALSE, for a thread that is in such an apartment already, also counts as entered and needs
    // its own CoUninitialize.
    explicit ComInitScope(DWORD mode) : m_entered(SUCCEEDED(CoInitializeEx(nullptr, mode))) {}
    ComInitScope(const ComInitScope&) = delete;
    ~ComInitScope()
    {
        if (m_entered)
            CoUninitialize();
    }

    explicit operator bool() const { return m_entered; }

private:
    const bool m_entered;
};

/// Nobody can tell when a detached thread has left this module's code, so the module must never be unloaded.
void PinThisModule()
{
    LoadLibraryW(GetModulePath(GetThisModule()).c_str());
}

} // namespace

std::optional<DWORD> ProbeComApartment()
{
    for (const DWORD mode :
         {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED, COINIT_DISABLE_OLE1DDE, COINIT_SPEED_OVER_MEMORY}) {
        if (ComInitScope(mode))
            return mode;
    }
    return std::nullopt;
}

bool CZAR9DSBCWorkerThread::Start()
try {
    const std::lock_guard lock(m_mutex);
    if (!m_comMode)
        m_comMode = ProbeComApartment();
    if (m_running || !m_comMode)
        return false;

    if (!m_serving) {
        if (m_thread.joinable())
            m_thread.join();
        // The new thread waits for m_mutex in TakeRequest, so it sees the flags set below. If it
        // cannot be created, they stay unset.
        m_thread = std::thread(&CZAR9DSBCWorkerThread::ThreadProc, this, *m_comMode);
    }
    m_running = m_requested = m_serving = true;
    return true;
} catch (const std::exception&) {
    return false;
}

bool CZAR9DSBCWorkerThread::IsRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

bool CZAR9DSBCWorkerThread::IsWorkerThread() const
{
    const std::lock_guard lock(m_mutex);
    return m_thread.get_id() == std::this_thread::get_id();
}

void CZAR9DSBCWorkerThread::Join()
{
    if (IsWorkerThread())
        return;

    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [&] { return !m_serving; });
    // A thread that is still joinable does not take m_mutex again after clearing m_serving, so
    // joining with the mutex held cannot deadlock.
    if (m_thread.joinable())
        m_thread.join();
}

void CZAR9DSBCWorkerThread::JoinThen(std::function<void()> function)
{
    if (IsWorkerThread()) {
        PinThisModule();
        const std::lock_guard lock(m_mutex);
        m_lastAct = std::move(function);
    } else {
        Join();
        function();
    }
}

void CZAR9DSBCWorkerThread::EndRun()
{
    const std::lock_guard lock(m_mutex);
    m_running = false;
}

void CZAR9DSBCWorkerThread::ThreadProc(DWORD comMode)
{
    const ComInitScope com(comMode);
    // Lives on the stack because calling it may destroy this object.
    std::function<void()> lastAct;
    while (TakeRequest(lastAct)) {
        // Without COM the hooks are skipped, but the request is used up and the run still ends.
        if (com)
            RunHooks();
    }
    if (lastAct)
        lastAct();
}

/// After false the thread touches this object no more.
bool CZAR9DSBCWorkerThread::TakeRequest(std::function<void()>& lastAct)
{
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_requested, false))
        return true;

    m_running = m_serving = false;
    lastAct = std::exchange(m_lastAct, nullptr);
    if (lastAct)
        m_thread.detach();
    m_ended.notify_all();
    return false;
}

// A failed OnThreadStart skips Run and OnThreadExit; an exception from Run still reaches
// OnThreadExit, as an HRESULT.
HRESULT CZAR9DSBCWorkerThread::RunHooks()
try {
    RETURN_IF_FAILED(OnThreadStart());
    return OnThreadExit(RunGuarded());
}
CATCH_RETURN()

HRESULT CZAR9DSBCWorkerThread::RunGuarded()
try {
    return Run();
}
CATCH_RETURN()
