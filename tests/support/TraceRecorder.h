/*
 * Joins the default trace logger's sinks on construction, leaves them on destruction, and appends
 * each traced text to one string under a lock, so that Text can be read while other threads trace.
 */
#pragma once

#include "Qelvo2/engine/graph/Trace.h"
#include "platform/support/Text.h"

/// Collects the engine's trace while it lives.
class TraceRecorder : ITraceSink {
public:
    TraceRecorder() { GetDefaultTraceLogger().AddSink(*this); }
    TraceRecorder(const TraceRecorder&) = delete;
    ~TraceRecorder() { GetDefaultTraceLogger().RemoveSink(*this); }

    /// Every line ends in a line feed.
    std::string Text() const
    {
        const AutoLock lock(m_lock);
        return m_text;
    }

private:
    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The counts are constants: scope decides the lifetime, and no Release destroys the object.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP_(void) OnTraceText(const wchar_t* text) override
    {
        const AutoLock lock(m_lock);
        m_text += Narrow(text) + '\n';
    }
    STDMETHODIMP_(void) OnTraceMessage(HRESULT, DWORD, const wchar_t*, const wchar_t* text, DWORD) override
    {
        // Only the text is kept. OnTraceText takes the lock.
        OnTraceText(text);
    }

    mutable CriticalSection m_lock;
    std::string m_text;
};
