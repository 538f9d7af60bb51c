// The transforms that libavfilter does. Settings are the host's own, so values out of range count as the nearest valid.
#pragma once

#include "filters/transforms/VideoTransform.h"

#include <zar9/filters/Transforms.h>

/// Makes one progressive picture of each interlaced one.
class CDeinterlacer final : public CChainTransform {
public:
    using CChainTransform::CChainTransform;

private:
    MediaTypes OutputTypes() override;
    std::string DescribeChain(const AVCodecParameters&) override { return "yadif=deint=interlaced"; }
};

/// Sharpens, and stretches each colour to its full range.
class CVideoEnhancer final : public Implements<CChainTransform, IZAR9VideoEnhancerControl> {
public:
    using Implements::Implements;

    STDMETHODIMP SetEnhancement(DWORD strength, DWORD flags, LONG, LONG, LONG, LONG) override;

private:
    std::string DescribeChain(const AVCodecParameters& input) override;

    DWORD m_strength = 100;
    DWORD m_flags = kEnhanceDetail | kEnhanceColorBalance;
};

class CVideoRotator final : public Implements<CChainTransform, IZAR9VideoRotateControl> {
public:
    using Implements::Implements;

    STDMETHODIMP SetRotationMode(LONG mode) override { return Store(m_quarterTurns, mode); }
    STDMETHODIMP SetFillMode(LONG mode) override { return Store(m_crops, mode == 1); }

private:
    std::string DescribeChain(const AVCodecParameters& input) override;

    LONG m_quarterTurns = 0;
    bool m_crops = false;
};

/// Makes an anaglyph of flat video: one eye sees it shifted and some frames late, which turns motion into depth.
class CVideo3D final : public Implements<CChainTransform, IZAR9Video3DControl> {
public:
    using Implements::Implements;

    STDMETHODIMP SetMode(LONG mode) override { return Store(m_mode, mode); }
    STDMETHODIMP SetFlip(bool flip) override { return Store(m_flips, flip); }
    STDMETHODIMP SetBrightness(LONG brightness) override { return Store(m_brightness, brightness); }
    STDMETHODIMP SetDepthEffect(LONG depth) override { return Store(m_depth, depth); }
    STDMETHODIMP SetFrameOffset(LONG frames) override { return Store(m_frameOffset, frames); }
    STDMETHODIMP SetFeatureCount(LONG) override { return S_FALSE; }
    STDMETHODIMP SetDrawMotion(bool) override { return S_FALSE; }

private:
    std::string DescribeChain(const AVCodecParameters& input) override;

    LONG m_mode = 8;
    bool m_flips = false;
    LONG m_brightness = 0;
    LONG m_depth = 0;
    LONG m_frameOffset = 1;
};

/// Takes out camera shake, in one pass.
class CVideoStabiliser final : public Implements<CChainTransform, IZAR9VideoStabilisationControl> {
public:
    using Implements::Implements;

    STDMETHODIMP SetStrength(LONG strength) override { return Store(m_strength, strength); }
    STDMETHODIMP SetResize(bool resize) override { return Store(m_resizes, resize); }
    STDMETHODIMP SetFastMode(bool fast) override { return Store(m_isFast, fast); }
    STDMETHODIMP SetFeatureCount(LONG) override { return S_FALSE; }
    STDMETHODIMP SetSecondPass(bool) override { return S_FALSE; }
    STDMETHODIMP SetDrawMotion(bool) override { return S_FALSE; }
    STDMETHODIMP SetMode(LONG) override { return S_FALSE; }
    STDMETHODIMP SetTempPath(const WCHAR*) override { return S_FALSE; }
    STDMETHODIMP SetPreview(bool) override { return S_FALSE; }

private:
    std::string DescribeChain(const AVCodecParameters& input) override;

    LONG m_strength = 1;
    bool m_resizes = true;
    bool m_isFast = true;
};
