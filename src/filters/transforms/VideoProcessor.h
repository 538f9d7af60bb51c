/*
 * Keeps the settings for a transform that scales video: method, resize mode, target size and
 * display aspect. The COM setters take them in, and OutputTypes and Open replace the base's
 * answers for the output types and the processor.
 */
#pragma once

#include "filters/transforms/Placement.h"
#include "filters/transforms/VideoTransform.h"

/// Brings any raw video to YV12 of a given size and display aspect.
class CVideoProcessor final
    : public Implements<CVideoTransform, IZAR9VideoProcessorSettings, IZAR9VideoProcessorDisplay> {
public:
    using Implements::Implements;

    STDMETHODIMP SetImageEnhancement(LONG value) override;
    STDMETHODIMP SetResizeMode(VideoResizeMode mode) override;
    STDMETHODIMP SetOutputSize(LONG width, LONG height) override;
    // Any nonzero LONG turns this on, so OATRUE, which is -1, works as well as 1.
    STDMETHODIMP SetUseSourceAspect(LONG enable) override { return Store(m_useSourceAspect, enable != 0); }
    STDMETHODIMP SetDisplayAspect(VideoDisplayAspect aspect) override;

private:
    MediaTypes OutputTypes() override;
    HRESULT Open(ProcessorPtr& processor) override;

    int m_method = SWS_BICUBIC;
    VideoResizeMode m_mode = VideoResizeMode::Letterbox;
    // Starts empty, which tells an unset size from a real one.
    std::optional<std::pair<int, int>> m_size;
    bool m_useSourceAspect = true;
    std::optional<AVRational> m_displayAspect; ///< Nothing for square pixels.
};
