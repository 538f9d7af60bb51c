#pragma once

#include "filters/core/Stage.h"

#include <zar9/filters/Transforms.h>

/// Brings PCM to a given rate, number of channels and sample size, and leaves alone what has them already.
/// Its output has no gaps and starts with the segment, so it stays in sync in a file that stores no timestamps.
class CAudioTransformation final : public Implements<CStage, IZAR9AudioTransformation> {
public:
    CAudioTransformation(REFCLSID clsid, IUnknown* outer)
        : Implements(clsid, outer, UnitForm::Frames, Threading::SendersThread)
    {}

    STDMETHODIMP SetOutputType(const AM_MEDIA_TYPE* type) override;

private:
    bool AcceptsInput(const CMediaType& type) override;
    MediaTypes OutputTypes() override;
    HRESULT Open(ProcessorPtr& processor) override;

    std::optional<CMediaType> m_outputType;
};
