#pragma once

#include "Qelvo2/MediaConverter/ConnectionPoints.h"
#include "Qelvo2/engine/batch/Records.h"

#include <atomic>

/// Calls the host's sinks by name through IDispatch, on the calling thread. What a sink answers changes nothing.
class CZAR9MediaConverterEvents : public CMCCPContainer {
public:
    explicit CZAR9MediaConverterEvents(CUnknown& converter);

    HRESULT FireOnStart() const;
    HRESULT FireOnProgress(const BatchProgressInfoW& info) const;
    HRESULT FireOnError(const BatchErrorInfoW& info) const;
    HRESULT FireOnStop(HRESULT result) const;

    /// No sink is called from now on, not even the next one of an event that is under way.
    void Silence() { m_silent = true; }

private:
    template <class... Values>
    HRESULT Fire(const wchar_t* name, const Values&... values) const;

    const CMCConnectionPoint& m_point;
    std::atomic<bool> m_silent = false;
};
