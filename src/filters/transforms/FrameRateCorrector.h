#pragma once

#include "filters/transforms/VideoTransform.h"

#include <zar9/filters/Transforms.h>

/// Drops and repeats pictures so that there is one for every tick of a constant rate, from the segment's start.
class CFrameRateCorrector final : public Implements<CVideoTransform, IZAR9FrameRateCorrector> {
public:
    CFrameRateCorrector(REFCLSID clsid, IUnknown* outer) : Implements(clsid, outer, Threading::SendersThread) {}

    STDMETHODIMP SetFrameRate(double framesPerSecond) override;

private:
    MediaTypes OutputTypes() override;
    HRESULT Open(ProcessorPtr& processor) override;

    std::optional<AVRational> m_rate;
};
