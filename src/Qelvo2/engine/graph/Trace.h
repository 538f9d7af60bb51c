// What the stages report about their work. Stages use the Trace members of CZAR9DSBaseObject.
#pragma once

#include "platform/support/ComPtr.h"
#include "platform/support/Lock.h"

#include <string>
#include <string_view>
#include <vector>

/// Called on the thread that reports.
struct ITraceSink : IUnknown {
    virtual void STDMETHODCALLTYPE OnTraceText(const wchar_t* text) = 0;
    /// An error line. `errorText` may be null.
    virtual void STDMETHODCALLTYPE OnTraceMessage(HRESULT result, DWORD reserved1, const wchar_t* errorText,
                                                  const wchar_t* text, DWORD reserved2) = 0;
};

/// Hands lines to its sinks. The converter adds none itself; they are for tests and debugging.
class TraceLogger {
public:
    void AddSink(ITraceSink& sink);
    void RemoveSink(ITraceSink& sink);
    bool HasSinks() const;

    void SendText(const wchar_t* text) const;
    void Send(HRESULT result, const wchar_t* errorText, const wchar_t* text) const;

private:
    std::vector<ComPtr<ITraceSink>> GetSinks() const;

    mutable CriticalSection m_lock;
    std::vector<ComPtr<ITraceSink>> m_sinks;
};

TraceLogger& GetDefaultTraceLogger();

/// One line being put together.
class TraceMessage {
public:
    /// The module's name, the thread, and the milliseconds since the first line.
    void AddPrefix();
    [[gnu::format(printf, 2, 3)]] void Log(const char* format, ...);
    void LogW(std::wstring_view text) { m_text += text; }
    /// The code with the system's words for it.
    void LogError(HRESULT result);

    const wchar_t* GetText() const { return m_text.c_str(); }
    /// The words of the last LogError; null when there are none.
    const wchar_t* GetErrorText() const { return m_errorText.empty() ? nullptr : m_errorText.c_str(); }

private:
    std::wstring m_text;
    std::wstring m_errorText;
};
