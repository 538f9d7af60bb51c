#pragma once

#include "Qelvo2/engine/graph/GraphManager.h"
#include "platform/support/Lock.h"

#include <memory>
#include <string>
#include <vector>

class TraceLogger;

/// RETURN_IF_FAILED for the members of a stage: the failure is also written to the trace.
#define RETURN_IF_FAILED_TRACED(...)                                                                                   \
    do {                                                                                                               \
        if (const HRESULT traced_ = (__VA_ARGS__); FAILED(traced_))                                                    \
            return this->TraceFailure(traced_);                                                                        \
    } while (false)

/// The base of every stage. Stages form a tree, and all of them work on the graph that its root holds.
class CZAR9DSBaseObject {
public:
    /// The parent, null for the root, outlives the stage. `result` receives that of creating the graph, else S_OK.
    CZAR9DSBaseObject(std::wstring name, CZAR9DSBaseObject* parent, HRESULT* result = nullptr,
                      bool createGraph = false);
    CZAR9DSBaseObject(const CZAR9DSBaseObject&) = delete;
    virtual ~CZAR9DSBaseObject();

    const std::wstring& GetName() const { return m_name; }
    TraceLogger& GetLogger() const { return m_logger; }
    int32_t GetTraceLevel() const;

    /// Null when the root has no such graph. Ownership is shared so that any thread can stop the graph that it got,
    /// even while the worker replaces it.
    std::shared_ptr<CQelvoBaseManager> GetGraph(int32_t index = 0) const;
    /// Replaces all graphs by a new, empty one. S_FALSE on any stage but the root.
    HRESULT CreateBaseGraph();
    /// S_FALSE on any stage but the root.
    HRESULT DeleteGraphs();
    /// Appends to the root's graphs, whose names must differ.
    HRESULT AddGraph(std::shared_ptr<CQelvoBaseManager> graph);

    // Nothing is formatted while the logger has no sink.

    /// Sends an error line with the stage's class name and returns the code.
    HRESULT TraceFailure(HRESULT result) const;
    [[gnu::format(printf, 3, 4)]] HRESULT TraceFailure(HRESULT result, const char* format, ...) const;
    /// Sends a plain line.
    [[gnu::format(printf, 2, 3)]] void TraceText(const char* format, ...) const;

private:
    const std::wstring m_name;
    CZAR9DSBaseObject& m_root;
    TraceLogger& m_logger;
    mutable CriticalSection m_graphsLock;
    std::vector<std::shared_ptr<CQelvoBaseManager>> m_graphs;
};
