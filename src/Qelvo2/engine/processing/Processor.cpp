/*
 * Puts a chain of processing modules behind the source's video pins and publishes the result as a
 * new set of connections. Build starts from a copy of the source's connections, and Process swaps
 * one video pin at a time for the end of its chain.
 */
#include "Qelvo2/engine/processing/Processor.h"

#include "Qelvo2/engine/job/JobEntry.h"

HRESULT CQelvoBEProcessor::Build(const CQelvoBEJobEntry* job, const IZAR9Connection* sourceConnections)
{
    RETURN_IF_NULL(job, sourceConnections);
    RETURN_IF_FAILED_TRACED(m_outputs.CopyFrom(*sourceConnections));

    // Streams that only the job or only the source has are left out.
    const uint32_t count = std::min(job->GetVideoStreamCount(), sourceConnections->GetCount(MEDIATYPE_Video));
    for (uint32_t i = 0; i < count; ++i) {
        const CQelvoBEDestStream* stream = job->GetVideoStream(i);
        RETURN_IF_NULL(stream);
        // Stopping rather than skipping keeps m_streams without gaps, so its index stays that of
        // the video stream.
        if (stream->oStreamProcessor.GetFilterCount() == 0)
            break;
        RETURN_IF_FAILED_TRACED(Process(i, stream->oStreamProcessor, *sourceConnections));
    }
    return S_OK;
}

HRESULT CQelvoBEProcessor::Process(uint32_t index, const CZAR9StreamProcessorManager& description,
                                   const IZAR9Connection& source)
{
    ComPtr<IPin> pin;
    CQVMediaType type;
    RETURN_IF_FAILED(source.GetConnection(pin, type, nullptr, MEDIATYPE_Video, index));

    // On a second pass the chain already exists, and only the fresh copy in m_outputs needs its
    // pin replaced again.
    if (index == m_streams.size()) {
        auto stream = std::make_unique<CZAR9BEProcessorStream>(this);
        RETURN_IF_FAILED(stream->Build(description, pin.Get(), type));
        m_streams.push_back(std::move(stream));
    }
    return m_outputs.ReplaceConnection(pin.Get(), m_streams[index]->GetOutput(), type);
}
