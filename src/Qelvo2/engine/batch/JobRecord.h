#pragma once

#include "Qelvo2/engine/graph/Pass.h"
#include "Qelvo2/engine/job/JobEntry.h"

#include <memory>

/// One queued job. It takes no lock: during a run only the worker uses it.
class BatchJobRecord {
public:
    explicit BatchJobRecord(const CQelvoBEJobEntry& job) : m_job(std::make_unique<CQelvoBEJobEntry>(job)) {}

    const CQelvoBEJobEntry& GetJob() const { return *m_job; }

    int64_t GetBytesWritten() const { return m_bytesWritten; }
    void SetBytesWritten(int64_t bytes) { m_bytesWritten = bytes; }

    bool IsTwoPass() const { return m_pass != Pass::Single; }
    void EnableTwoPass() { m_pass = Pass::First; }
    Pass GetPass() const { return m_pass; }

    /// Only the step from the first pass to the second is allowed.
    HRESULT SetPass(Pass pass)
    {
        RETURN_HR_IF(E_INVALIDARG, m_pass != Pass::First || pass != Pass::Second);
        m_pass = pass;
        return S_OK;
    }

private:
    std::unique_ptr<CQelvoBEJobEntry> m_job;
    int64_t m_bytesWritten = 0;
    Pass m_pass = Pass::Single;
};
