/*
 * Declares the host-facing chain of filters, a locked list whose processor type is fixed when it
 * is made. Both move methods are one swap, with a direction of -1 or +1.
 */
#pragma once

#include "Qelvo2/MediaConverter/PublicObject.h"
#include "platform/support/Lock.h"

#include <zar9/Processing.h>

#include <vector>

class CZAR9MediaConverterProcessorJob : public Implements<CMCUnknown, IZAR9MediaConverterProcessorJob> {
public:
    explicit CZAR9MediaConverterProcessorJob(LONG processorType) : m_processorType(processorType) {}

    STDMETHODIMP AddFilter(IZAR9MediaConverterFilter* filter) override;
    STDMETHODIMP GetFilter(LONG index, IZAR9MediaConverterFilter** filter) override;
    STDMETHODIMP InsertFilter(LONG index, IZAR9MediaConverterFilter* filter) override;
    STDMETHODIMP MoveFilterUp(LONG index) override { return SwapWithNeighbour(index, -1); }
    STDMETHODIMP MoveFilterDown(LONG index) override { return SwapWithNeighbour(index, +1); }
    STDMETHODIMP GetFilterCount(LONG* count) override;
    STDMETHODIMP RemoveFilter(IZAR9MediaConverterFilter* filter) override { return filter ? E_INVALIDARG : E_POINTER; }
    STDMETHODIMP RemoveFilterAt(LONG index) override;
    STDMETHODIMP GetFilterInfo(LONG index, BSTR* name, BSTR* description, LONG* filterType) override;
    STDMETHODIMP GetProcessorType(LONG* processorType) override { return HandOut(processorType, m_processorType); }
    STDMETHODIMP RemoveAllFilters() override;

private:
    /* The cast turns a negative index into a huge one, -1 into 4294967295, so one comparison
       covers both ends. Call it with the lock held, as the size may change. */
    bool Holds(LONG index) const { return static_cast<ULONG>(index) < m_filters.size(); }
    HRESULT SwapWithNeighbour(LONG index, LONG direction);

    /* Being const, it can be read by GetProcessorType without the lock. */
    const LONG m_processorType;
    CriticalSection m_lock;
    /* The order here is the order in which a job's stream receives the filters. */
    std::vector<ComPtr<IZAR9MediaConverterFilter>> m_filters;
};
