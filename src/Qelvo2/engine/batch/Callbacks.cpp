/*
 * Keeps the host's callbacks and calls them with records built from the engine's data. Setters and
 * callers meet in the slots under one mutex: Store replaces a whole member and Load copies it out,
 * so the call itself runs on the copy after the lock is released. Progress and error reports have
 * an ANSI and a wide form, and the one that is set decides which record is built. The callback's
 * answer goes back to the caller, which decides whether the batch goes on.
 */
#include "Qelvo2/engine/batch/Callbacks.h"

#include "Qelvo2/engine/batch/Progress.h"
#include "Qelvo2/engine/batch/RecordText.h"
#include "platform/DirectShow.h"

namespace {

// Fields that are not named here, the reserved bytes among them, are zero. Text that is too long
// is cut and the record still goes out, unlike a progress record.
template <class Char>
BatchErrorInfo<Char> MakeErrorInfo(HRESULT result, const wchar_t* message, const wchar_t* outputFile)
{
    BatchErrorInfo<Char> info{.result = result};
    SetRecordText(info.errorText, ErrorTextOf(result).c_str());
    SetRecordText(info.message, message);
    SetRecordText(info.outputFile, outputFile);
    return info;
}

template <class Char, class Slot>
HRESULT CallIfFitting(const Slot& slot, const BatchProgress& progress)
{
    const std::optional<BatchProgressInfo<Char>> info = MakeProgressInfo<Char>(progress);
    // S_FALSE is not a failure, so a report that is left out does not abort the batch.
    return info ? slot(*info) : S_FALSE;
}

} // namespace

std::wstring ErrorTextOf(HRESULT result)
{
    // Starts as zeros, so that it reads as empty if the system writes nothing.
    wchar_t text[MAX_ERROR_TEXT_LEN] = {};
    AMGetErrorTextW(result, text, MAX_ERROR_TEXT_LEN);
    return std::wstring(FieldText(text));
}

// Function and context change under one lock, so a call cannot pair a new function with an old
// context.
template <class Member>
HRESULT CBatchCallbacks::Store(Member& member, const Member& value)
{
    const std::lock_guard lock(m_mutex);
    member = value;
    return S_OK;
}

// Returns a copy, and the lock ends with the return. A callback may thus set or clear callbacks
// itself without blocking on m_mutex.
template <class Member>
Member CBatchCallbacks::Load(const Member& member) const
{
    const std::lock_guard lock(m_mutex);
    return member;
}

HRESULT CBatchCallbacks::SetStartCallback(BatchCallback<int32_t> callback, void* context)
{
    return Store(m_start, {callback, context});
}

HRESULT CBatchCallbacks::SetFinishCallback(BatchCallback<HRESULT> callback, void* context)
{
    return Store(m_finish, {callback, context});
}

HRESULT CBatchCallbacks::SetProgressCallbackA(BatchCallback<BatchProgressInfoA> callback, void* context)
{
    // The form that is not named becomes null, which is how setting one replaces the other.
    return Store(m_progress, {.ansi = {callback, context}});
}

HRESULT CBatchCallbacks::SetProgressCallbackW(BatchCallback<BatchProgressInfoW> callback, void* context)
{
    return Store(m_progress, {.wide = {callback, context}});
}

HRESULT CBatchCallbacks::SetErrorCallbackA(BatchCallback<BatchErrorInfoA> callback, void* context)
{
    return Store(m_error, {.ansi = {callback, context}});
}

HRESULT CBatchCallbacks::SetErrorCallbackW(BatchCallback<BatchErrorInfoW> callback, void* context)
{
    return Store(m_error, {.wide = {callback, context}});
}

// Each member is cleared under its own lock. A call that has already loaded its copy still goes
// through.
void CBatchCallbacks::ClearCallbacks()
{
    Store(m_start, {});
    Store(m_finish, {});
    Store(m_progress, {});
    Store(m_error, {});
}

HRESULT CBatchCallbacks::CallStart() const
{
    return Load(m_start)(0);
}

HRESULT CBatchCallbacks::CallFinish(HRESULT runResult) const
{
    return Load(m_finish)(runResult);
}

HRESULT CBatchCallbacks::CallProgress(const BatchProgress& progress) const
{
    // At most one form is set. With neither, the wide slot is used, and its null function gives
    // S_OK.
    const auto [ansi, wide] = Load(m_progress);
    return ansi.function ? CallIfFitting<char>(ansi, progress) : CallIfFitting<char16_t>(wide, progress);
}

HRESULT CBatchCallbacks::CallError(HRESULT result, const wchar_t* message, const wchar_t* outputFile) const
{
    if (SUCCEEDED(result))
        return S_OK;
    const auto [ansi, wide] = Load(m_error);
    return ansi.function ? ansi(MakeErrorInfo<char>(result, message, outputFile))
                         : wide(MakeErrorInfo<char16_t>(result, message, outputFile));
}
