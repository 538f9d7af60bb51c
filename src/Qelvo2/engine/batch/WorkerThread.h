#pragma once

#include "platform/Win32.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

/// The CoInitializeEx flags that suit the calling thread: apartment-threaded unless it is multithreaded already.
std::optional<DWORD> ProbeComApartment();

/// Gives an object a thread for its runs, in the same kind of COM apartment as the thread that first starts it.
/// Any thread may call the public operations, the worker included.
class CZAR9DSBCWorkerThread {
public:
    CZAR9DSBCWorkerThread() = default;
    CZAR9DSBCWorkerThread(const CZAR9DSBCWorkerThread&) = delete;
    /// A derived class joins in its own destructor, while its hooks still exist.
    virtual ~CZAR9DSBCWorkerThread() { Join(); }

    /// False during a run, and when there is no thread to be had. Never waits for a hook.
    bool Start();

    /// From Start until the run is over.
    bool IsRunning() const;
    bool IsWorkerThread() const;

    /// Waits until the thread has ended. On the worker itself it does nothing.
    void Join();

    /// Joins and then calls the function, which may destroy this object. The worker cannot wait for itself: there
    /// this returns at once, and the thread calls the function as its last act.
    void JoinThen(std::function<void()> function);

protected:
    /// A negative result ends the run here.
    virtual HRESULT OnThreadStart() { return S_FALSE; }
    virtual HRESULT Run() = 0;
    virtual HRESULT OnThreadExit(HRESULT runResult) { return runResult; }

    /// Lets OnThreadExit declare the run over early. A run that is started from then on follows on the same thread.
    void EndRun();

private:
    void ThreadProc(DWORD comMode);
    HRESULT RunHooks();
    HRESULT RunGuarded();
    bool TakeRequest(std::function<void()>& lastAct);

    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    std::thread m_thread;
    std::optional<DWORD> m_comMode;
    std::function<void()> m_lastAct;
    bool m_running = false;
    bool m_requested = false; ///< A run is started and the thread has not taken it up.
    bool m_serving = false;   ///< The thread will still look for a request.
};
