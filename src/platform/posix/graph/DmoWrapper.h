/*
 * Stands in a graph for another filter, which Init creates from a class identifier. Until Init has
 * succeeded, the filter calls fail with E_UNEXPECTED; afterwards they go to the inner filter
 * unchanged. The pins are therefore the inner filter's own, and they may name that filter, not the
 * wrapper, as their owner.
 */
#pragma once

#include "platform/DirectShow.h"

/// There are no media objects here: the class that Init names is an ordinary filter, and the wrapper stands for it.
class CDmoWrapper : public Implements<CUnknown, IBaseFilter, IDMOWrapperFilter> {
public:
    using Implements::Implements;

    STDMETHODIMP Init(REFCLSID dmo, REFCLSID) override
    {
        // One wrapper serves one filter for life: once m_filter is set, a second Init is refused.
        return m_filter ? E_UNEXPECTED : CreateComInstance(dmo, m_filter);
    }

    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        // Answered here and not forwarded, so it works before Init and reports the wrapper's
        // class, not the inner one.
        RETURN_IF_NULL(clsid);
        *clsid = CLSID_DMOWrapperFilter;
        return S_OK;
    }

    STDMETHODIMP Stop() override { return Forward(&IBaseFilter::Stop); }
    STDMETHODIMP Pause() override { return Forward(&IBaseFilter::Pause); }
    STDMETHODIMP Run(REFERENCE_TIME start) override { return Forward(&IBaseFilter::Run, start); }
    STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override
    {
        return Forward(&IBaseFilter::GetState, timeout, state);
    }
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override { return Forward(&IBaseFilter::SetSyncSource, clock); }
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override { return Forward(&IBaseFilter::GetSyncSource, clock); }
    STDMETHODIMP EnumPins(IEnumPins** pins) override { return Forward(&IBaseFilter::EnumPins, pins); }
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override { return Forward(&IBaseFilter::FindPin, id, pin); }
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override { return Forward(&IBaseFilter::QueryFilterInfo, info); }
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override
    {
        // The inner filter is the one that learns of the graph, so QueryFilterInfo gives the same
        // answer through the wrapper and through the inner filter.
        return Forward(&IBaseFilter::JoinFilterGraph, graph, name);
    }
    STDMETHODIMP QueryVendorInfo(LPWSTR* vendor) override { return Forward(&IBaseFilter::QueryVendorInfo, vendor); }

private:
    // Takes a pointer to an IBaseFilter method and calls it on the inner filter; the call stays
    // virtual.
    template <class Method, class... Arguments>
    HRESULT Forward(Method method, Arguments... arguments)
    {
        return m_filter ? (*m_filter.*method)(arguments...) : E_UNEXPECTED;
    }

    ComPtr<IBaseFilter> m_filter;
};
