#pragma once

#include "Qelvo2/settings/VideoEncoderSettings.h"

/// The H.264 settings. The encoder is configured with their XML text and gives the members their meaning.
/// A new object has every flag set and every number 0, and no member has texts, limits or rules.
/// Its guidEncoder is not persisted.
class ZAR9x2PropertyAVCProfile : public Persistable<ZAR9x2PropertyAVCProfile, CVideoEncoderSettings>,
                                 public CPSStaticEnumertorList {
public:
    static constexpr std::string_view kClassName = "ZAR9x2PropertyAVCProfile";
    static void BuildPropertyMap(CPSPropertyMap& map);

    ZAR9x2PropertyAVCProfile();

    CPSStaticListBase* GetStaticList() override { return this; }
    /// An index outside the list is E_FAIL and makes the first item the default.
    HRESULT SetDefaultChoice(int32_t index) override;

    PROP_ENUM_ENTRY eAVCProfile;
    PROP_ENUM_ENTRY eAVCLevel;
    PROP_BOOL bNoiseReduction;
    CPSTemplProp<int32_t> iNoiseReduction;
    PROP_BOOL bLossless;
    PROP_BOOL bPSNRCalculation;
    PROP_BOOL bSSIMCalculation;
    PROP_STRING sFourCC;

    PROP_ENUM_ENTRY eRateControlMode; ///< Its lValue is one of the encoder's AvcRateControl values.
    CPSTemplProp<int32_t> iSecondPassBitrate;
    CPSTemplProp<int32_t> iRFConstant;
    CPSTemplProp<int32_t> iQPConstant;
    CPSTemplProp<int32_t> iMinKeyFrameInterval;
    CPSTemplProp<int32_t> iMaxKeyFrameInterval;
    PROP_WSTRING wsIntermeiateFile; ///< The statistics file of two passes.

    CPSTemplProp<int32_t> iVBVBufferSize;
    CPSTemplProp<int32_t> iVBVMaxBitrate;
    CPSTemplProp<double> dVBVInitialBuffer;
    CPSTemplProp<double> dBitrateVariance;
    CPSTemplProp<double> dQuantizerCompression;
    CPSTemplProp<double> dTempComplexityBlur;
    CPSTemplProp<double> dTempQuanBlurAfterCC;

    PROP_BOOL bEnableDeblocking;
    CPSTemplProp<int32_t> iDeblockingStrength;
    CPSTemplProp<int32_t> iDeblockingThreshold;

    PROP_BOOL bMEChroma;
    CPSTemplProp<int32_t> iMERange;
    PROP_ENUM_ENTRY eMEType;
    CPSTemplProp<int32_t> iMESceneChangeSensitivity;
    PROP_ENUM_ENTRY eMESubPelRefinement;

    PROP_BOOL bI4x4MV;
    PROP_BOOL bI8x8MV;
    PROP_BOOL bP8x8MV;
    PROP_BOOL bP16x16MV;
    PROP_BOOL bB16x16MV;
    PROP_BOOL bMixedRef;
    PROP_BOOL bAdaptiveDCT;

    PROP_BOOL bUseBFrames;
    CPSTemplProp<int32_t> iNumberOfBFrames;
    PROP_BOOL bBFramePyramid;
    PROP_BOOL bRDOforBFrames;
    PROP_BOOL bWeightedBPrediction;
    PROP_BOOL bBidirectionalME;
    PROP_ENUM_ENTRY eBFramePredictionMode;
    CPSTemplProp<int32_t> iBFrameBias;

    CPSTemplProp<int32_t> iMinimumQuantizer;
    CPSTemplProp<int32_t> iMaximumQuantizer;
    CPSTemplProp<int32_t> iMaximumQuantizerDelta;
    CPSTemplProp<int32_t> iCreditsQuantizer;
    CPSTemplProp<double> dFactorBetweenIandPQuants;
    CPSTemplProp<double> dFactorBetweenPandBQuants;
    CPSTemplProp<double> dChromaQPOffset;

    PROP_ENUM_ENTRY eAVCTrellis;
    CPSTemplProp<int32_t> iAVCNbOfRefFrames;
    PROP_BOOL bAVCMixedRefs;
    PROP_BOOL bNoFastPSkip;
    PROP_BOOL bNoDctDecimate;
    PROP_BOOL bUseCabac;
    PROP_BOOL iCabacInitIDC;
    PROP_ENUM_ENTRY eQuantizationMatrixMode;
    CPSByteBuffer bbCustomMatrix;

    PROP_BOOL bResize;
};
