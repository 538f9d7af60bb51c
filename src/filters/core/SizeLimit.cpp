/*
 * Keeps one list of the limits in force, each tied to a graph by address, so that Around can find
 * a limit from another filter of the same graph. One mutex guards the list.
 */
#include "filters/core/SizeLimit.h"

#include "platform/filterbase/Topology.h"

#include <algorithm>
#include <mutex>

namespace {

struct LimitList {
    std::mutex mutex;
    std::vector<const SizeLimit*> limits;
};

LimitList& Limits()
{
    static LimitList list;
    return list;
}

} // namespace

SizeLimit::~SizeLimit()
{
    const std::lock_guard lock(Limits().mutex);
    std::erase(Limits().limits, this);
}

void SizeLimit::Set(IBaseFilter& muxer, int64_t bytes)
{
    const ComPtr<IFilterGraph> graph = GraphOf(muxer);
    const std::lock_guard lock(Limits().mutex);
    m_graph = graph.Get();
    m_bytes = bytes;
    // Taking the old entry out first keeps a repeated call from listing this twice, and lets 0
    // withdraw the limit.
    std::erase(Limits().limits, this);
    if (graph && bytes > 0)
        Limits().limits.push_back(this);
}

int64_t SizeLimit::Around(IBaseFilter& filter)
{
    const ComPtr<IFilterGraph> graph = GraphOf(filter);
    const std::lock_guard lock(Limits().mutex);
    // No listed limit has a null graph, so a filter outside a graph gets 0.
    const auto found = std::ranges::find(Limits().limits, graph.Get(), &SizeLimit::m_graph);
    return found == Limits().limits.end() ? 0 : (*found)->m_bytes;
}
