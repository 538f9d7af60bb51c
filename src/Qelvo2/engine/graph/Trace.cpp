/*
 * Builds report lines and hands them to registered sinks. A TraceMessage gathers its text piece by
 * piece, and a TraceLogger passes text to its sinks on the calling thread. Sending works on a copy
 * of the sink list, so a sink removed meanwhile may still get that line.
 */
#include "Qelvo2/engine/graph/Trace.h"

#include "platform/DirectShow.h"
#include "platform/support/Module.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

void TraceLogger::AddSink(ITraceSink& sink)
{
    const AutoLock lock(m_lock);
    m_sinks.emplace_back(&sink);
}

void TraceLogger::RemoveSink(ITraceSink& sink)
{
    const AutoLock lock(m_lock);
    // Drops every entry for the sink, even if it was added twice.
    std::erase(m_sinks, &sink);
}

bool TraceLogger::HasSinks() const
{
    const AutoLock lock(m_lock);
    return !m_sinks.empty();
}

// A copy, so that no sink is called under the lock.
std::vector<ComPtr<ITraceSink>> TraceLogger::GetSinks() const
{
    const AutoLock lock(m_lock);
    return m_sinks;
}

void TraceLogger::SendText(const wchar_t* text) const
{
    if (!text)
        return;
    for (const auto& sink : GetSinks())
        sink->OnTraceText(text);
}

void TraceLogger::Send(HRESULT result, const wchar_t* errorText, const wchar_t* text) const
{
    for (const auto& sink : GetSinks())
        sink->OnTraceMessage(result, 0, errorText, text, 0);
}

TraceLogger& GetDefaultTraceLogger()
{
    static TraceLogger logger;
    return logger;
}

void TraceMessage::AddPrefix()
{
    static const std::wstring moduleName(FileNameOf(GetModulePath(GetThisModule())));
    // Set once, on the first call, so the first line counts from about 0 and later ones from that
    // moment.
    static const DWORD firstLineTime = timeGetTime();
    LogW(moduleName);
    Log("(tid %x) %8d : ", unsigned(GetCurrentThreadId()), int(timeGetTime() - firstLineTime));
}

void TraceMessage::Log(const char* format, ...)
{
    if (!format)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    LogW(Widen(text, CP_THREAD_ACP));
}

void TraceMessage::LogError(HRESULT result)
{
    Log("Error: 0x%08x - ", unsigned(result));

    wchar_t words[MAX_ERROR_TEXT_LEN] = {};
    if (AMGetErrorTextW(result, words, MAX_ERROR_TEXT_LEN) == 0) {
        m_errorText = L"Unknown. ";
        LogW(m_errorText);
        return;
    }
    m_errorText = FieldText(words);
    // Trailing line breaks go. If nothing else is there, find_last_not_of gives npos, npos + 1
    // wraps to 0 and the whole text is erased, so GetErrorText returns null.
    m_errorText.erase(m_errorText.find_last_not_of(L"\r\n") + 1);
    if (!m_errorText.empty())
        LogW(m_errorText + L". ");
}
