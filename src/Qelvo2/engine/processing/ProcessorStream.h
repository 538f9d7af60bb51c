#pragma once

#include "Qelvo2/engine/graph/BaseObject.h"
#include "Qelvo2/engine/graph/MediaType.h"

class CZAR9StreamProcessorFilter;
class CZAR9StreamProcessorManager;

/// The chain of processing modules behind one video pin. The graph holds the modules.
class CZAR9BEProcessorStream final : public CZAR9DSBaseObject {
public:
    explicit CZAR9BEProcessorStream(CZAR9DSBaseObject* parent) : CZAR9DSBaseObject(L"CZAR9BEProcessorStream", parent) {}

    HRESULT Build(const CZAR9StreamProcessorManager& description, IPin* upstream, const CQVMediaType& type);

    /// The end of the chain, which carries the type that was given to Build.
    IPin* GetOutput() const { return m_output.Get(); }

private:
    HRESULT Append(const CZAR9StreamProcessorFilter& filter, const CQVMediaType& type);

    ComPtr<IPin> m_output;
};
