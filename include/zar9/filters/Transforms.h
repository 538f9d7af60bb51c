// How the filters between decoder and encoder are configured. Settings count from the next start of the graph.
#pragma once

#include <zar9/Com.h>

struct _AMMediaType;

enum class VideoResizeMode : LONG {
    Stretch = 0,        ///< The picture fills the frame, whatever that does to its shape.
    Letterbox = 1,      ///< All of the picture in its own shape, between black borders.
    StretchBorders = 2, ///< The middle keeps its shape and the edges are stretched to fill the frame.
    Cut = 3,            ///< The picture fills the frame in its own shape; what sticks out is lost.
};

enum class VideoDisplayAspect : LONG { SquarePixels = 0, Standard = 1, Wide = 3, Cinema = 4 };

inline constexpr DWORD kEnhanceDetail = 0x10;
inline constexpr DWORD kEnhanceColorBalance = 0x20;

/// Offered by the frame-rate corrector.
ZAR9_INTERFACE_ID(IZAR9FrameRateCorrector, "{12DC17FC-7BD0-4A36-B568-5E2B061630D0}")
struct IZAR9FrameRateCorrector : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFrameRate(double framesPerSecond) = 0;
};

/// Offered by the video processor.
ZAR9_INTERFACE_ID(IZAR9VideoProcessorSettings, "{BE5C7771-B87C-4A38-82EB-902AAA0B584D}")
struct IZAR9VideoProcessorSettings : IUnknown {
    /// Chooses the scaler, from 1 (fastest) to 10 (sharpest); 6 is bicubic.
    virtual HRESULT STDMETHODCALLTYPE SetImageEnhancement(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetResizeMode(VideoResizeMode mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetOutputSize(LONG width, LONG height) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved20() { return E_NOTIMPL; }
    /// Whether the shape of the picture is that of its media type; if not, its pixels count as square.
    virtual HRESULT STDMETHODCALLTYPE SetUseSourceAspect(LONG enable) = 0;
};

/// Offered by the video processor.
ZAR9_INTERFACE_ID(IZAR9VideoProcessorDisplay, "{BE5C7771-B87C-4A38-82EB-902AAA0B584E}")
struct IZAR9VideoProcessorDisplay : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved20() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved21() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved22() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved23() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved24() { return E_NOTIMPL; }
    /// The shape in which the output frame will be shown: that of its size, 4:3, 16:9 or 2.21:1.
    virtual HRESULT STDMETHODCALLTYPE SetDisplayAspect(VideoDisplayAspect aspect) = 0;
};

/// Offered by the audio transformation filter.
ZAR9_INTERFACE_ID(IZAR9AudioTransformation, "{370F66FF-9AD5-408C-BDFF-1321C58606CD}")
struct IZAR9AudioTransformation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    /// A PCM type, which the output pin offers from then on.
    virtual HRESULT STDMETHODCALLTYPE SetOutputType(const _AMMediaType* type) = 0;
};

/// Offered by the video enhancer.
ZAR9_INTERFACE_ID(IZAR9VideoEnhancerControl, "{7B0E4659-7969-4177-B36D-39B5D6394CF2}")
struct IZAR9VideoEnhancerControl : IUnknown {
    /// `strength` is in percent and `flags` holds kEnhance... bits.
    virtual HRESULT STDMETHODCALLTYPE SetEnhancement(DWORD strength, DWORD flags, LONG, LONG, LONG, LONG) = 0;
};

/// Offered by the rotator. The frame keeps its size.
ZAR9_INTERFACE_ID(IZAR9VideoRotateControl, "{F8C1658A-ADB0-4152-9BBE-C8C59FE9D69D}")
struct IZAR9VideoRotateControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    /// Quarter turns clockwise, 0 to 3.
    virtual HRESULT STDMETHODCALLTYPE SetRotationMode(LONG mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    /// 0 leaves black borders, 1 crops.
    virtual HRESULT STDMETHODCALLTYPE SetFillMode(LONG mode) = 0;
};

/// Offered by the 3D filter.
ZAR9_INTERFACE_ID(IZAR9Video3DControl, "{4F454647-6292-40AC-AFBF-664E1A0AAB38}")
struct IZAR9Video3DControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetMode(LONG mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    /// Exchanges the eyes.
    virtual HRESULT STDMETHODCALLTYPE SetFlip(bool flip) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetBrightness(LONG brightness) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetDepthEffect(LONG depth) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    /// By how many frames one eye lags behind the other.
    virtual HRESULT STDMETHODCALLTYPE SetFrameOffset(LONG frames) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetFeatureCount(LONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetDrawMotion(bool draw) = 0;
};

/// Offered by the stabiliser.
ZAR9_INTERFACE_ID(IZAR9VideoStabilisationControl, "{139E744A-A94E-44C8-A57F-F0E65CF50D2D}")
struct IZAR9VideoStabilisationControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetFeatureCount(LONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetSecondPass(bool secondPass) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetDrawMotion(bool draw) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetMode(LONG mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetStrength(LONG strength) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetTempPath(const WCHAR* path) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    /// Whether the picture is enlarged to hide its moving edges.
    virtual HRESULT STDMETHODCALLTYPE SetResize(bool resize) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetPreview(bool preview) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetFastMode(bool fast) = 0;
};
