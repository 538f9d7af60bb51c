#pragma once

#include "filters/av/Pictures.h"
#include "filters/core/Stage.h"

/// A stage from raw video to raw video, by default of the same type.
class CVideoTransform : public CStage {
public:
    CVideoTransform(REFCLSID clsid, IUnknown* outer, Threading threading = Threading::OwnThread)
        : CStage(clsid, outer, UnitForm::Frames, threading)
    {}

protected:
    bool AcceptsInput(const CMediaType& type) override;
    MediaTypes OutputTypes() override { return {Input().Type()}; }

    CodecParametersPtr InputStream() const;
    AVRational InputFrameRate() const;
};

/// A transform whose work is a chain of libavfilter's filters. What comes out is brought back to the input's format.
class CChainTransform : public CVideoTransform {
public:
    using CVideoTransform::CVideoTransform;

protected:
    virtual std::string DescribeChain(const AVCodecParameters& input) = 0;

private:
    HRESULT Open(ProcessorPtr& processor) final;
};

/// Width to height as the picture is to be shown.
double DisplayAspectOf(const AVCodecParameters& stream);
