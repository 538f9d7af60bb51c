// How a stop reaches the graphs in which the source of a job that is being queued is opened.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

class CQelvoBaseManager;

/// The graphs that one thread makes while an OpeningScope of the group lives, which another thread can make give up
/// opening their files: detection builds its graphs deep down, and a stop must reach them all.
class OpeningGroup {
public:
    /// From any thread. Whether a scope lives; if so its graphs, and those that it makes from now on, give up.
    bool Abort();
    /// Whether the scope that lives, or the last one, was aborted.
    bool IsAborted() const { return m_isAborted; }

private:
    friend class OpeningScope;
    friend class CQelvoBaseManager;

    void Begin();
    void End();
    void Join(CQelvoBaseManager& graph);
    void Leave(CQelvoBaseManager& graph);

    std::mutex m_lock; ///< Taken before any graph's own.
    std::vector<CQelvoBaseManager*> m_graphs;
    bool m_isOpen = false;
    std::atomic<bool> m_isAborted = false;
};

/// While it lives, the graphs that this thread makes belong to the group. One lives at a time for each group.
class OpeningScope {
public:
    explicit OpeningScope(OpeningGroup& group);
    OpeningScope(const OpeningScope&) = delete;
    ~OpeningScope();

    /// Of this thread; null outside a scope.
    static OpeningGroup* Current();
    /// Whether this thread's group was aborted, so that nothing more need be tried.
    static bool IsAborted() { return Current() && Current()->IsAborted(); }

private:
    OpeningGroup& m_group;
    OpeningGroup* const m_outer;
};
