#pragma once

#include "Qelvo2/engine/batch/Records.h"

#include <mutex>
#include <string>

struct BatchProgress;

/// Runs on the engine's worker, with no lock held. A negative answer refuses the start or aborts the batch.
template <class Argument>
using BatchCallback = HRESULT(WINAPI*)(Argument argument, void* context);

/// The engine's four callbacks. Null clears one, and the ANSI and wide forms of a kind replace each other.
class CBatchCallbacks {
public:
    /// Its argument is always 0.
    HRESULT SetStartCallback(BatchCallback<int32_t> callback, void* context);
    /// Its argument is S_OK, S_FALSE after an abort, or the failure that ended the run.
    HRESULT SetFinishCallback(BatchCallback<HRESULT> callback, void* context);
    HRESULT SetProgressCallbackA(BatchCallback<BatchProgressInfoA> callback, void* context);
    HRESULT SetProgressCallbackW(BatchCallback<BatchProgressInfoW> callback, void* context);
    HRESULT SetErrorCallbackA(BatchCallback<BatchErrorInfoA> callback, void* context);
    HRESULT SetErrorCallbackW(BatchCallback<BatchErrorInfoW> callback, void* context);

protected:
    void ClearCallbacks();

    // Each gives its callback's answer, and S_OK when there is no callback.
    HRESULT CallStart() const;
    HRESULT CallFinish(HRESULT runResult) const;
    /// S_FALSE, and no call, when a file name does not fit the record.
    HRESULT CallProgress(const BatchProgress& progress) const;
    /// Only a failure is reported.
    HRESULT CallError(HRESULT result, const wchar_t* message, const wchar_t* outputFile) const;

private:
    template <class Argument>
    struct Slot {
        HRESULT operator()(const Argument& argument) const { return function ? function(argument, context) : S_OK; }

        BatchCallback<Argument> function = nullptr;
        void* context = nullptr;
    };

    template <template <class> class Record>
    struct Forms {
        Slot<Record<char>> ansi;
        Slot<Record<char16_t>> wide;
    };

    template <class Member>
    HRESULT Store(Member& member, const Member& value);
    template <class Member>
    Member Load(const Member& member) const;

    mutable std::mutex m_mutex;
    Slot<int32_t> m_start;
    Slot<HRESULT> m_finish;
    Forms<BatchProgressInfo> m_progress;
    Forms<BatchErrorInfo> m_error;
};

/// The system's words for a result; empty when it has none.
std::wstring ErrorTextOf(HRESULT result);
