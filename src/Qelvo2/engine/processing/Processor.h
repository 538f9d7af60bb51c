#pragma once

#include "Qelvo2/engine/graph/Connections.h"
#include "Qelvo2/engine/processing/ProcessorStream.h"

class CQelvoBEJobEntry;

/// The stage between source and writer. It hands on the source's connections, with the processing modules that the
/// job describes behind the video pins. Only the worker uses it.
class CQelvoBEProcessor final : public CZAR9DSBaseObject {
public:
    explicit CQelvoBEProcessor(CZAR9DSBaseObject* parent) : CZAR9DSBaseObject(L"CQelvoBEProcessor", parent) {}

    /// Processing ends at the first video stream that names no filter. For a second pass, call it again: it takes up
    /// the connections that the source has gained and keeps the modules of the first.
    HRESULT Build(const CQelvoBEJobEntry* job, const IZAR9Connection* sourceConnections);

    const IZAR9Connection& GetOutputConnections() const { return m_outputs; }

private:
    HRESULT Process(uint32_t index, const CZAR9StreamProcessorManager& description, const IZAR9Connection& source);

    CZAR9ConnectonImpl m_outputs;
    std::vector<std::unique_ptr<CZAR9BEProcessorStream>> m_streams; ///< By the index of the video stream.
};
