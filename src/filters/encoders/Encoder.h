#pragma once

#include "filters/core/Stage.h"
#include "filters/encoders/EncoderSetup.h"

/// An encoder filter, which works on a thread of its own. A derived class turns its settings into a setup.
class CEncoder : public CStage {
public:
    CEncoder(REFCLSID clsid, IUnknown* outer, AVMediaType kind)
        : CStage(clsid, outer, UnitForm::Frames, Threading::OwnThread), m_kind(kind)
    {}

protected:
    /// Called under Lock().
    virtual EncoderSetup Setup(const RawStream& input) const = 0;

    bool AcceptsInput(const CMediaType& type) override;
    MediaTypes OutputTypes() override;
    HRESULT Open(ProcessorPtr& processor) override;

private:
    const AVMediaType m_kind;
};

template <AVMediaType Kind>
class EncoderOf : public CEncoder {
public:
    EncoderOf(REFCLSID clsid, IUnknown* outer) : CEncoder(clsid, outer, Kind) {}
};

using CVideoEncoder = EncoderOf<AVMEDIA_TYPE_VIDEO>;
using CAudioEncoder = EncoderOf<AVMEDIA_TYPE_AUDIO>;
