/*
 * Keeps an ordered chain of filters for one processor type, which a job later reads by count and
 * index. Every method here takes the lock before it looks at the list, and indexes are checked
 * with Holds under that same lock, so the list cannot change between check and use.
 */
#include "Qelvo2/MediaConverter/ProcessorJob.h"

#include "Qelvo2/engine/job/FilterTypes.h"

STDMETHODIMP CZAR9MediaConverterProcessorJob::AddFilter(IZAR9MediaConverterFilter* filter)
try {
    RETURN_IF_NULL(filter);
    const AutoLock lock(m_lock);
    LONG processorType = kProcessorTypeNone;
    RETURN_IF_FAILED(filter->GetProcessorType(&processorType));
    RETURN_HR_IF(E_INVALIDARG, processorType != m_processorType);
    m_filters.emplace_back(filter);
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProcessorJob::GetFilter(LONG index, IZAR9MediaConverterFilter** filter)
{
    // Cleared first, so a bad index leaves the caller a null pointer rather than a stale one.
    RETURN_IF_FAILED(HandOut(filter, nullptr));
    const AutoLock lock(m_lock);
    return Holds(index) ? m_filters[index].CopyTo(filter) : E_INVALIDARG;
}

STDMETHODIMP CZAR9MediaConverterProcessorJob::InsertFilter(LONG index, IZAR9MediaConverterFilter* filter)
try {
    RETURN_IF_NULL(filter);
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_INVALIDARG, !Holds(index));
    // Goes in front of the filter now at `index`. With two filters, 0 and 1 are taken and 2 is
    // refused; AddFilter does the appending.
    m_filters.emplace(m_filters.begin() + index, filter);
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProcessorJob::GetFilterCount(LONG* count)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(HandOut(count, m_filters.size()));
    return E_NOTIMPL; // Hosts expect this code with the count.
}

STDMETHODIMP CZAR9MediaConverterProcessorJob::RemoveFilterAt(LONG index)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_INVALIDARG, !Holds(index));
    m_filters.erase(m_filters.begin() + index);
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterProcessorJob::GetFilterInfo(LONG index, BSTR* name, BSTR* description, LONG* filterType)
{
    const AutoLock lock(m_lock);
    return Holds(index) ? m_filters[index]->GetInfo(name, description, filterType) : E_INVALIDARG;
}

STDMETHODIMP CZAR9MediaConverterProcessorJob::RemoveAllFilters()
{
    const AutoLock lock(m_lock);
    m_filters.clear();
    return S_OK;
}

HRESULT CZAR9MediaConverterProcessorJob::SwapWithNeighbour(LONG index, LONG direction)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, m_filters.empty());
    RETURN_HR_IF(E_INVALIDARG, !Holds(index));
    // Having no neighbour on that side is no error: with three filters, moving 0 up asks for -1
    // and moving 2 down asks for 3, and both give S_FALSE.
    RETURN_HR_IF(S_FALSE, !Holds(index + direction));
    std::swap(m_filters[index], m_filters[index + direction]);
    return S_OK;
}
