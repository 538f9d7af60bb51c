#pragma once

#include "Server.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

/// What the events of one run have told so far.
struct RunState {
    bool stopped = false;
    HRESULT result = S_OK; ///< The first error, else the result of the run.
    std::string errorText;
    int permille = 0;
    LONGLONG bytes = 0;
};

/// Receives the converter's events on its worker thread and keeps them for the main thread. Outlives the converter.
class EventSink final : public IDispatch {
public:
    void Subscribe(IZAR9MediaConverter& converter);
    void BeginRun();
    /// Returns early when the run has stopped.
    RunState Wait(std::chrono::milliseconds timeout);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    std::mutex m_lock;
    std::condition_variable m_stopped;
    RunState m_state;
};
