/*
 * Lets every stage of a tree reach the graphs and the logger of its root, and sends failures and
 * plain text to that logger. The constructor copies the root reference and the logger from the
 * parent, so a lookup or an addition made on any stage works on the root's list, under the root's
 * lock. Creating and deleting the list's contents is left to the root itself. The tracing
 * functions first check that the logger has a sink, then format one line and send it.
 */
#include "Qelvo2/engine/graph/BaseObject.h"

#include "Qelvo2/engine/graph/Trace.h"
#include "platform/support/Text.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

constexpr int32_t kTraceLevel = 1;

std::string ClassNameOf(const CZAR9DSBaseObject& stage)
{
    // The demangled name comes in a malloc buffer, hence `free` as the deleter; it is null on
    // failure, which gives an empty name.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(stage).name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : "";
}

void SendFailure(const CZAR9DSBaseObject& stage, HRESULT result, const std::string& message)
{
    TraceMessage line;
    line.AddPrefix();
    if (!message.empty())
        line.Log("MSG[%s] ", message.c_str());
    line.LogError(result);
    if (const std::string name = ClassNameOf(stage); !name.empty())
        line.Log("C[class %s *]", name.c_str());
    stage.GetLogger().Send(result, line.GetErrorText(), line.GetText());
}

} // namespace

CZAR9DSBaseObject::CZAR9DSBaseObject(std::wstring name, CZAR9DSBaseObject* parent, HRESULT* result, bool createGraph)
    : m_name(std::move(name)), m_root(parent ? parent->m_root : *this),
      m_logger(parent ? parent->m_logger : GetDefaultTraceLogger())
{
    // On a stage with a parent this only yields S_FALSE: the root's graphs stay as they are.
    const HRESULT created = createGraph ? CreateBaseGraph() : S_OK;
    if (result)
        *result = created;
}

CZAR9DSBaseObject::~CZAR9DSBaseObject() = default;

int32_t CZAR9DSBaseObject::GetTraceLevel() const
{
    return kTraceLevel;
}

std::shared_ptr<CQelvoBaseManager> CZAR9DSBaseObject::GetGraph(int32_t index) const
{
    // The pointer is copied under the lock, so a graph taken off the list right afterwards lives
    // on for the caller.
    const AutoLock lock(m_root.m_graphsLock);
    return index >= 0 && index < std::ssize(m_root.m_graphs) ? m_root.m_graphs[index] : nullptr;
}

HRESULT CZAR9DSBaseObject::CreateBaseGraph()
try {
    RETURN_HR_IF(S_FALSE, &m_root != this);
    // Held to the end, so that no other thread sees the list between the removal and the addition.
    // DeleteGraphs and AddGraph enter the same lock again, so it must be recursive. If the new
    // graph cannot be created, the list stays empty.
    const AutoLock lock(m_graphsLock);
    DeleteGraphs();

    HRESULT created = S_OK;
    auto graph = std::make_shared<CQelvoGraph>(L"BaseGraph", &created);
    RETURN_IF_FAILED(created);
    return AddGraph(std::move(graph));
}
CATCH_RETURN()

HRESULT CZAR9DSBaseObject::DeleteGraphs()
{
    RETURN_HR_IF(S_FALSE, &m_root != this);
    const AutoLock lock(m_graphsLock);
    m_graphs.clear();
    return S_OK;
}

HRESULT CZAR9DSBaseObject::AddGraph(std::shared_ptr<CQelvoBaseManager> graph)
{
    RETURN_IF_NULL(graph);
    const AutoLock lock(m_root.m_graphsLock);
    for (const auto& listed : m_root.m_graphs)
        RETURN_HR_IF(E_INVALIDARG, listed->GetName() == graph->GetName());
    m_root.m_graphs.push_back(std::move(graph));
    return S_OK;
}

HRESULT CZAR9DSBaseObject::TraceFailure(HRESULT result) const
{
    if (m_logger.HasSinks())
        SendFailure(*this, result, {});
    return result;
}

HRESULT CZAR9DSBaseObject::TraceFailure(HRESULT result, const char* format, ...) const
{
    if (!m_logger.HasSinks())
        return result;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatTextV(format, arguments);
    va_end(arguments);

    SendFailure(*this, result, message);
    return result;
}

void CZAR9DSBaseObject::TraceText(const char* format, ...) const
{
    if (!m_logger.HasSinks())
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatTextV(format, arguments);
    va_end(arguments);

    TraceMessage line;
    line.AddPrefix();
    // Goes through "%s" because the text is already formatted: a percent sign in it must not be
    // read as a conversion.
    line.Log("%s", message.c_str());
    m_logger.SendText(line.GetText());
}
