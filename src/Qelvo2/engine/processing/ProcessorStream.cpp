/*
 * Builds a chain of filter modules in the graph, one behind the other. m_output is the moving end:
 * it starts as the upstream pin, and each Append connects a module there and moves it to that
 * module's output.
 */
#include "Qelvo2/engine/processing/ProcessorStream.h"

#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/job/StreamProcessor.h"
#include "Qelvo2/engine/processing/ProcessingModules.h"

HRESULT CZAR9BEProcessorStream::Build(const CZAR9StreamProcessorManager& description, IPin* upstream,
                                      const CQVMediaType& type)
{
    m_output = upstream;
    RETURN_IF_NULL(upstream);
    RETURN_HR_IF(E_INVALIDARG, description.GetFilterCount() == 0);

    for (uint32_t i = 0; i < description.GetFilterCount(); ++i) {
        const CZAR9StreamProcessorFilter* filter = description.GetFilter(i);
        RETURN_IF_NULL(filter);
        // Every link is connected with the same type, so a module has to pass on the format it
        // receives.
        RETURN_IF_FAILED_TRACED(Append(*filter, type));
    }
    return S_OK;
}

HRESULT CZAR9BEProcessorStream::Append(const CZAR9StreamProcessorFilter& filter, const CQVMediaType& type)
{
    const std::shared_ptr<CQelvoBaseManager> graph = GetGraph();
    RETURN_IF_NULL(graph);

    GUID id{};
    ComPtr<IBaseFilter> module;
    RETURN_IF_FAILED(LookupProcessingComponentID(filter.m_eFilterType, id));
    RETURN_IF_FAILED(graph->AddFilterByClsid(module, id, filter.m_wsName.c_str()));
    // Settings go in before the module is connected.
    ConfigureProcessingModule(*module, filter);
    RETURN_IF_FAILED(ConnectToFilter(m_output.Get(), module.Get(), graph->GetFilterGraph2(), type.OrNull()));
    // Runs last, so that a step that fails earlier leaves m_output at the previous end.
    return GetOutputPin(module.Get(), 0, m_output);
}
