// The settings of the four video-processing filters. Values are stored unchecked; docs/filters.md tells which count.
#pragma once

#include <zar9/Com.h>

enum ZAR9FilterType : LONG {
    ZAR9_FILTER_ENHANCER = 1001,
    ZAR9_FILTER_ROTATOR = 1003,
    ZAR9_FILTER_3D = 1004,
    ZAR9_FILTER_STABILISATION = 1005,
};

ZAR9_INTERFACE_ID(IZAR9MediaConverterFiltersSettings, "{4CAF162D-132D-4F7F-A925-B9986C94C9AC}")
struct IZAR9MediaConverterFiltersSettings : IUnknown {
    /// All settings as a document.
    virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xml) = 0;
    /// Replaces all settings; one that the document leaves out becomes 0, not its default.
    virtual HRESULT STDMETHODCALLTYPE SetXML(BSTR xml) = 0;
    /// The ZAR9FilterType, which tells which of the interfaces below the object answers.
    virtual HRESULT STDMETHODCALLTYPE GetFilterType(LONG* type) = 0;
};

ZAR9_INTERFACE_ID(IZAR9MCFVideoEnhancerSettings, "{4F4653A5-6685-4E46-9597-6C23194B1625}")
struct IZAR9MCFVideoEnhancerSettings : IZAR9MediaConverterFiltersSettings {
    /// How much is enhanced; at first 100.
    virtual HRESULT STDMETHODCALLTYPE GetEnhancementStrength(ULONG* enhancementStrength) = 0;
    /// Sets what GetEnhancementStrength reads.
    virtual HRESULT STDMETHODCALLTYPE SetEnhancementStrength(ULONG enhancementStrength) = 0;
    /// VARIANT_TRUE, as at first, or VARIANT_FALSE.
    virtual HRESULT STDMETHODCALLTYPE GetAutoColorBalance(VARIANT_BOOL* on) = 0;
    /// Only VARIANT_TRUE (-1) switches it on.
    virtual HRESULT STDMETHODCALLTYPE SetAutoColorBalance(VARIANT_BOOL on) = 0;
};

ZAR9_INTERFACE_ID(IZAR9MCFVideoRotarorSettings, "{86830713-28CC-4D40-A0E2-3C4EB054496C}")
struct IZAR9MCFVideoRotarorSettings : IZAR9MediaConverterFiltersSettings {
    /// 0 to 3 quarter turns clockwise in a frame that keeps its size; fill mode 0 adds black borders, 1 crops.
    virtual HRESULT STDMETHODCALLTYPE SetRotation(LONG rotationMode, LONG fillMode) = 0;
    /// Either pointer may be null.
    virtual HRESULT STDMETHODCALLTYPE GetRotation(LONG* rotationMode, LONG* fillMode) = 0;
};

/// Here and below a flag is set by any value but 0 and reads as 1, and a getter may be given a null pointer.
ZAR9_INTERFACE_ID(IZAR9MCFVideo3DSettings, "{F5E57577-6806-443F-A50D-BB08B15D19CB}")
struct IZAR9MCFVideo3DSettings : IZAR9MediaConverterFiltersSettings {
    /// The kind of stereo picture; at first 8.
    virtual HRESULT STDMETHODCALLTYPE SetMode3D(LONG mode) = 0;
    /// Reads what SetMode3D has set.
    virtual HRESULT STDMETHODCALLTYPE GetMode3D(LONG* mode) = 0;
    /// Swaps the eyes; at first off.
    virtual HRESULT STDMETHODCALLTYPE SetFlip(VARIANT_BOOL on) = 0;
    /// Reads what SetFlip has set.
    virtual HRESULT STDMETHODCALLTYPE GetFlip(VARIANT_BOOL* on) = 0;
    /// Added brightness; at first 0.
    virtual HRESULT STDMETHODCALLTYPE SetBrightness(int brightness) = 0;
    /// Reads what SetBrightness has set.
    virtual HRESULT STDMETHODCALLTYPE GetBrightness(int* brightness) = 0;
    /// Added distance between the eyes' pictures; at first 0.
    virtual HRESULT STDMETHODCALLTYPE SetDepthEffect(int depthEffect) = 0;
    /// Reads what SetDepthEffect has set.
    virtual HRESULT STDMETHODCALLTYPE GetDepthEffect(int* depthEffect) = 0;
    /// How many frames one eye lags behind; at first 1.
    virtual HRESULT STDMETHODCALLTYPE SetFrameOffset(int frameOffset) = 0;
    /// Reads what SetFrameOffset has set.
    virtual HRESULT STDMETHODCALLTYPE GetFrameOffset(int* frameOffset) = 0;
    /// How many features to track; at first 32.
    virtual HRESULT STDMETHODCALLTYPE SetFeatureCount(int featureCount) = 0;
    /// Reads what SetFeatureCount has set.
    virtual HRESULT STDMETHODCALLTYPE GetFeatureCount(int* featureCount) = 0;
    /// Whether to draw the motion found; at first off.
    virtual HRESULT STDMETHODCALLTYPE SetDrawMotion(VARIANT_BOOL on) = 0;
    /// Reads what SetDrawMotion has set.
    virtual HRESULT STDMETHODCALLTYPE GetDrawMotion(VARIANT_BOOL* on) = 0;
};

ZAR9_INTERFACE_ID(IZAR9MCFVideoStabilisationSettings, "{C52C7D4E-71D0-47E6-B401-5F2B1E693328}")
struct IZAR9MCFVideoStabilisationSettings : IZAR9MediaConverterFiltersSettings {
    /// How many features to track; at first 64.
    virtual HRESULT STDMETHODCALLTYPE GetFeatureCount(int* featureCount) = 0;
    /// Sets what GetFeatureCount reads.
    virtual HRESULT STDMETHODCALLTYPE SetFeatureCount(int featureCount) = 0;
    /// Whether this is the second of two passes; at first off.
    virtual HRESULT STDMETHODCALLTYPE GetSecondPass(VARIANT_BOOL* on) = 0;
    /// Sets what GetSecondPass reads.
    virtual HRESULT STDMETHODCALLTYPE SetSecondPass(VARIANT_BOOL on) = 0;
    /// Whether to draw the motion found; at first off.
    virtual HRESULT STDMETHODCALLTYPE GetDrawMotion(VARIANT_BOOL* on) = 0;
    /// Sets what GetDrawMotion reads.
    virtual HRESULT STDMETHODCALLTYPE SetDrawMotion(VARIANT_BOOL on) = 0;
    /// The method; at first 0.
    virtual HRESULT STDMETHODCALLTYPE GetStabMode(LONG* stabMode) = 0;
    /// Sets what GetStabMode reads.
    virtual HRESULT STDMETHODCALLTYPE SetStabMode(LONG stabMode) = 0;
    /// How much shaking is taken out; at first 1.
    virtual HRESULT STDMETHODCALLTYPE GetStabStrength(LONG* stabStrength) = 0;
    /// Sets what GetStabStrength reads.
    virtual HRESULT STDMETHODCALLTYPE SetStabStrength(LONG stabStrength) = 0;
    /// The folder for temporary data; E_INVALIDARG while there is none.
    virtual HRESULT STDMETHODCALLTYPE GetTempPath(BSTR* tempPath) = 0;
    /// Sets what GetTempPath reads.
    virtual HRESULT STDMETHODCALLTYPE SetTempPath(BSTR tempPath) = 0;
    /// Whether the edges that steadying lays bare are filled; at first on.
    virtual HRESULT STDMETHODCALLTYPE GetResize(VARIANT_BOOL* on) = 0;
    /// Sets what GetResize reads.
    virtual HRESULT STDMETHODCALLTYPE SetResize(VARIANT_BOOL on) = 0;
    /// Whether the result is only a preview; at first off.
    virtual HRESULT STDMETHODCALLTYPE GetPreview(VARIANT_BOOL* on) = 0;
    /// Sets what GetPreview reads.
    virtual HRESULT STDMETHODCALLTYPE SetPreview(VARIANT_BOOL on) = 0;
    /// Whether speed goes before exactness; at first on.
    virtual HRESULT STDMETHODCALLTYPE GetFastMode(VARIANT_BOOL* on) = 0;
    /// Sets what GetFastMode reads.
    virtual HRESULT STDMETHODCALLTYPE SetFastMode(VARIANT_BOOL on) = 0;
};
