#pragma once

#include "filters/core/ConfigurableFilter.h"
#include "platform/filterbase/Seeking.h"

/// The end of a graph: passes seeking upstream, and tells how far it has come.
class CRenderer : public Implements<SeeksThrough<CConfigurableFilter>, IAMFilterMiscFlags> {
public:
    using Implements::Implements;

    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    /// Counts from the segment's start, whereas GetPositions counts from the source's.
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override { return Answer(current, m_position); }
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;

protected:
    void SetProgress(int64_t position) { m_position = position; }
    int64_t Progress() const { return m_position; }

private:
    SeekTargetList SeekTargets() override { return SeekTargetsUpstreamOf(*this); }

    std::atomic<int64_t> m_position = 0;
};
