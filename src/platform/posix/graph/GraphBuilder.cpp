/*
 * Holds the filters of a graph and connects their pins, directly or by a search through
 * PathFinder. Changes to the graph take m_changing for their whole length, and the methods nest,
 * so that lock must be recursive. m_membersMutex is held just while the list itself is read or
 * changed, which lets Filters and FilterNamed work without waiting for a long change. Connections
 * are not recorded: they are read from the pins each time. Connections that would close a loop are
 * refused, and the recursive walks here rely on that to end.
 */
#include "platform/posix/graph/GraphBuilder.h"

#include "platform/filterbase/Enumerator.h"
#include "platform/posix/graph/PathFinder.h"
#include "platform/support/Text.h"

#include <map>

namespace {

// A filter fed through two outputs is listed twice, which does not disturb the callers.
FilterList FiltersFedBy(IBaseFilter& filter)
{
    FilterList fed;
    for (const ComPtr<IPin>& output : PinsOf(filter, PINDIR_OUTPUT)) {
        if (const ComPtr<IPin> peer = PeerOf(*output))
            fed.push_back(FilterOf(*peer));
    }
    return fed;
}

/// The longest chain of filters behind this one.
int DistanceToEnd(IBaseFilter& filter)
{
    // In a chain of reader, decoder and renderer the values are 2, 1 and 0. With several branches
    // the longest counts.
    int distance = 0;
    for (const ComPtr<IBaseFilter>& next : FiltersFedBy(filter))
        distance = std::max(distance, DistanceToEnd(*next) + 1);
    return distance;
}

bool Reaches(IBaseFilter& from, IBaseFilter& to)
{
    // A filter reaches itself, which also rules out connecting it to its own input.
    return &from == &to || std::ranges::any_of(FiltersFedBy(from), [&](auto& next) { return Reaches(*next, to); });
}

HRESULT DisconnectAll(IBaseFilter& filter)
{
    // The outputs go first, because a splitter takes them away when it loses its input.
    for (const PIN_DIRECTION direction : {PINDIR_OUTPUT, PINDIR_INPUT}) {
        for (const ComPtr<IPin>& pin : PinsOf(filter, direction))
            RETURN_IF_FAILED(DisconnectBothEnds(*pin));
    }
    return S_OK;
}

} // namespace

STDMETHODIMP CGraphBuilder::AddFilter(IBaseFilter* filter, LPCWSTR name)
try {
    RETURN_IF_NULL(filter);
    const AutoLock changing(m_changing);
    // A filter already here is not added twice; the answer is a success code.
    RETURN_HR_IF(VFW_S_DUPLICATE_NAME, Holds(*filter));

    const std::wstring given = UnusedName(name);
    // Comes before the filter enters the list, so one that refuses never becomes a member.
    // m_membersMutex is not yet held, and the filter may call back into the graph.
    RETURN_IF_FAILED(filter->JoinFilterGraph(this, given.c_str()));

    const std::lock_guard lock(m_membersMutex);
    m_members.push_back({filter, given});
    // Reports a changed name; a filter that came without one gets S_OK.
    return !name || given == name ? S_OK : VFW_S_DUPLICATE_NAME;
}
CATCH_RETURN()

std::wstring CGraphBuilder::UnusedName(const wchar_t* wanted)
{
    // Without a name a filter gets a number; an empty name is a name like any other.
    const std::wstring stem = wanted ? wanted : L"";
    // With the counter at 7, "Decoder" becomes "Decoder 0007" and an empty stem "0007". The
    // counter moves on with each try, so the loop ends at a free name.
    const auto numbered = [&] {
        return stem + (stem.empty() ? L"" : L" ") + Widen(FormatText("%04u", m_nextNumber++));
    };
    std::wstring name = wanted ? stem : numbered();
    while (FilterNamed(name))
        name = numbered();
    return name;
}

STDMETHODIMP CGraphBuilder::RemoveFilter(IBaseFilter* filter)
try {
    RETURN_IF_NULL(filter);
    const ComPtr<IBaseFilter> removed = filter; // Outlives the locks.
    const AutoLock changing(m_changing);
    RETURN_HR_IF(VFW_E_NOT_FOUND, std::ranges::count(Filters(), removed) == 0);
    // If a pin cannot be disconnected, the filter stays a member of the graph.
    RETURN_IF_FAILED(DisconnectAll(*filter));
    filter->Stop();
    filter->JoinFilterGraph(nullptr, nullptr);

    const std::lock_guard lock(m_membersMutex);
    std::erase_if(m_members, [&](const Member& member) { return member.filter == filter; });
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CGraphBuilder::EnumFilters(IEnumFilters** filters)
try {
    /// Starts again with the filters that the graph has by then.
    class CFilterEnumerator : public CEnumerator<IEnumFilters, ComPtr<IBaseFilter>> {
    public:
        // Works on a copy of the list, so filters added or removed meanwhile do not disturb it.
        explicit CFilterEnumerator(CGraphBuilder& graph) : CEnumerator(graph.Filters()), m_graph(&graph) {}

        STDMETHODIMP Reset() override
        try {
            m_items = m_graph->Filters();
            return CEnumerator::Reset();
        }
        CATCH_RETURN()

    private:
        // Keeps the graph alive for as long as Reset may need it.
        ComPtr<CGraphBuilder> m_graph;
    };
    return Make<CFilterEnumerator>(*this).CopyTo(filters);
}
CATCH_RETURN()

STDMETHODIMP CGraphBuilder::FindFilterByName(LPCWSTR name, IBaseFilter** filter)
try {
    RETURN_IF_NULL(name, filter);
    *filter = FilterNamed(name).Detach();
    // The reference found passes to the caller; without a match the output is null.
    return *filter ? S_OK : VFW_E_NOT_FOUND;
}
CATCH_RETURN()

STDMETHODIMP CGraphBuilder::ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type)
try {
    RETURN_IF_NULL(output, input);
    // The pins may come in either order, and Reconnect relies on this.
    if (DirectionOf(*output) == PINDIR_INPUT)
        std::swap(output, input);

    const AutoLock changing(m_changing);
    RETURN_IF_FAILED(CheckConnectable(*output, *input));
    return output->Connect(input, type);
}
CATCH_RETURN()

HRESULT CGraphBuilder::CheckConnectable(IPin& output, IPin& input)
{
    const ComPtr<IBaseFilter> from = FilterOf(output);
    const ComPtr<IBaseFilter> to = FilterOf(input);
    RETURN_HR_IF(VFW_E_NOT_IN_GRAPH, !from || !to || !Holds(*from) || !Holds(*to));
    RETURN_HR_IF(VFW_E_ALREADY_CONNECTED, PeerOf(output) || PeerOf(input));
    // The new link leads from `from` to `to`, so it closes a loop exactly if `to` already leads
    // back to `from`.
    return Reaches(*to, *from) ? VFW_E_CIRCULAR_GRAPH : S_OK;
}

STDMETHODIMP CGraphBuilder::Reconnect(IPin* pin)
{
    RETURN_IF_NULL(pin);
    const AutoLock changing(m_changing);
    // Must be read before the disconnect, after which the pin no longer knows its peer.
    const ComPtr<IPin> peer = PeerOf(*pin);
    RETURN_HR_IF(VFW_E_NOT_CONNECTED, !peer);
    RETURN_IF_FAILED(DisconnectBothEnds(*pin));
    return ConnectDirect(pin, peer.Get(), nullptr);
}

STDMETHODIMP CGraphBuilder::Disconnect(IPin* pin)
{
    RETURN_IF_NULL(pin);
    const AutoLock changing(m_changing);
    // Releases this end alone; the caller must do the same for the other pin.
    return pin->Disconnect();
}

STDMETHODIMP CGraphBuilder::Connect(IPin* output, IPin* input)
try {
    RETURN_IF_NULL(output, input);
    const AutoLock changing(m_changing);
    // Unlike in ConnectDirect, the pins are not swapped here: the output must come first.
    RETURN_IF_FAILED(CheckConnectable(*output, *input));
    return PathFinder(*this).Connect(*output, *input) ? S_OK : VFW_E_CANNOT_CONNECT;
}
CATCH_RETURN()

STDMETHODIMP CGraphBuilder::Render(IPin* output)
try {
    RETURN_IF_NULL(output);
    const AutoLock changing(m_changing);
    return PathFinder(*this).Render(*output);
}
CATCH_RETURN()

STDMETHODIMP CGraphBuilder::RenderFile(LPCWSTR path, LPCWSTR)
try {
    const AutoLock changing(m_changing);
    ComPtr<IBaseFilter> source;
    // The path doubles as the filter's name.
    RETURN_IF_FAILED(AddSourceFilter(path, path, source.Put()));

    const HRESULT result = PathFinder(*this).RenderOutputs(*source);
    // Takes back the source added above, so a failed attempt does not leave it behind.
    if (FAILED(result))
        RemoveFilter(source.Get());
    return result;
}
CATCH_RETURN()

STDMETHODIMP CGraphBuilder::AddSourceFilter(LPCWSTR path, LPCWSTR name, IBaseFilter** filter)
{
    RETURN_IF_NULL(path, filter);
    *filter = nullptr;

    ComPtr<IBaseFilter> source;
    ComPtr<IFileSourceFilter> file;
    RETURN_HR_IF(VFW_E_CANNOT_LOAD_SOURCE_FILTER,
                 FAILED(CreateComInstance(CLSID_AsyncReader, source)) || FAILED(source.As(file)));
    // The file is opened before the filter joins, so a bad path leaves the graph unchanged.
    RETURN_IF_FAILED(file->Load(path, nullptr));
    RETURN_IF_FAILED(AddFilter(source.Get(), name));
    return source.CopyTo(filter);
}

FilterList CGraphBuilder::Filters() const
{
    // The copy holds references, so callers can go through it while the list changes, without the
    // lock.
    const std::lock_guard lock(m_membersMutex);
    FilterList filters;
    for (const Member& member : m_members)
        filters.push_back(member.filter);
    return filters;
}

FilterList CGraphBuilder::FiltersFromRenderersUp() const
{
    FilterList filters = Filters();
    // The distances are worked out once up front, as each one walks the graph. Sorting upwards
    // puts filters with nothing behind them first, connected or not; equal distances keep the
    // order in which filters were added.
    std::map<IBaseFilter*, int> distances;
    for (const ComPtr<IBaseFilter>& filter : filters)
        distances[filter.Get()] = DistanceToEnd(*filter);
    std::ranges::stable_sort(filters, {}, [&](const ComPtr<IBaseFilter>& filter) { return distances[filter.Get()]; });
    return filters;
}

ComPtr<IBaseFilter> CGraphBuilder::FilterNamed(const std::wstring& name) const
{
    // Locks the list itself, so callers must not hold m_membersMutex.
    const std::lock_guard lock(m_membersMutex);
    const auto found = std::ranges::find(m_members, name, &Member::name);
    return found != m_members.end() ? found->filter : nullptr;
}

/// Asks the filter, because the one that a pin names may be inside a wrapper.
bool CGraphBuilder::Holds(IBaseFilter& filter)
{
    FILTER_INFO info{};
    // QueryFilterInfo adds a reference to the graph it returns; Adopt takes that over so that it
    // is released again. A filter in no graph, or in another one, does not compare equal.
    return SUCCEEDED(filter.QueryFilterInfo(&info)) && ComPtr<IFilterGraph>::Adopt(info.pGraph) == this;
}
