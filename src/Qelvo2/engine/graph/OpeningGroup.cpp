/*
 * Carries a stop from one thread to the graphs that another is opening. An OpeningScope opens the
 * group and makes it the thread's current one; Abort then marks the group and tells each graph
 * that has joined.
 */
#include "Qelvo2/engine/graph/OpeningGroup.h"

#include "Qelvo2/engine/graph/GraphManager.h"

namespace {

thread_local OpeningGroup* t_group = nullptr;

} // namespace

bool OpeningGroup::Abort()
{
    const std::lock_guard lock(m_lock);
    if (!m_isOpen)
        return false;
    m_isAborted = true;
    for (CQelvoBaseManager* graph : m_graphs)
        graph->AbortOpening();
    return true;
}

void OpeningGroup::Begin()
{
    const std::lock_guard lock(m_lock);
    m_isOpen = true;
    m_isAborted = false;
}

void OpeningGroup::End()
{
    const std::lock_guard lock(m_lock);
    m_isOpen = false;
}

void OpeningGroup::Join(CQelvoBaseManager& graph)
{
    const std::lock_guard lock(m_lock);
    m_graphs.push_back(&graph);
    // Abort sets the mark and walks the list under this same lock, so a graph is told either there
    // or here.
    if (m_isAborted)
        graph.AbortOpening();
}

void OpeningGroup::Leave(CQelvoBaseManager& graph)
{
    const std::lock_guard lock(m_lock);
    std::erase(m_graphs, &graph);
}

// The previous group is remembered, so that scopes of different groups can nest on a thread.
OpeningScope::OpeningScope(OpeningGroup& group) : m_group(group), m_outer(std::exchange(t_group, &group))
{
    m_group.Begin();
}

OpeningScope::~OpeningScope()
{
    m_group.End();
    t_group = m_outer;
}

OpeningGroup* OpeningScope::Current()
{
    return t_group;
}
