#pragma once

#include "platform/filterbase/Topology.h"
#include "platform/support/Lock.h"

#include <string>

/// The half of the graph manager that holds filters and connects them.
class CGraphBuilder : public Implements<CUnknown, IFilterGraph2, IGraphConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP AddFilter(IBaseFilter* filter, LPCWSTR name) override;
    STDMETHODIMP RemoveFilter(IBaseFilter* filter) override;
    STDMETHODIMP RemoveFilterEx(IBaseFilter* filter, DWORD) override { return RemoveFilter(filter); }
    STDMETHODIMP EnumFilters(IEnumFilters** filters) override;
    STDMETHODIMP FindFilterByName(LPCWSTR name, IBaseFilter** filter) override;
    STDMETHODIMP ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Reconnect(IPin* pin) override;
    STDMETHODIMP Disconnect(IPin* pin) override;
    STDMETHODIMP Connect(IPin* output, IPin* input) override;
    STDMETHODIMP Render(IPin* output) override;
    STDMETHODIMP RenderFile(LPCWSTR path, LPCWSTR playList) override;
    STDMETHODIMP AddSourceFilter(LPCWSTR path, LPCWSTR name, IBaseFilter** filter) override;

protected:
    /// In the order in which they were added. Does not wait for m_changing.
    FilterList Filters() const;

    /// Every filter comes before those that feed it.
    FilterList FiltersFromRenderersUp() const;

    /// Held for each change of the filters, their connections or their state.
    CriticalSection m_changing;

private:
    struct Member {
        ComPtr<IBaseFilter> filter;
        std::wstring name;
    };

    ComPtr<IBaseFilter> FilterNamed(const std::wstring& name) const;
    std::wstring UnusedName(const wchar_t* wanted);
    HRESULT CheckConnectable(IPin& output, IPin& input);
    bool Holds(IBaseFilter& filter);

    mutable std::mutex m_membersMutex;
    std::vector<Member> m_members;
    unsigned m_nextNumber = 1;
};
