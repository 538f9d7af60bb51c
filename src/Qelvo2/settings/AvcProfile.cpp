/*
 * Describes the H.264 settings once, in a table of members, and uses that table for two jobs.
 * BuildPropertyMap turns it into the persisted members of the class, and the constructor turns it
 * into the item list of each object. A member added to the table is therefore both persisted and
 * listed, while one added only to the map is persisted but cannot be reached as an item.
 */
#include "Qelvo2/settings/AvcProfile.h"

#include <zar9/filters/ComponentIds.h>

namespace {

using Self = ZAR9x2PropertyAVCProfile;

// The position of an entry is its item index: eAVCProfile is 0 and iBitrate is 9. Inserting an
// entry in the middle shifts the later indices, which matters to callers of SetDefaultChoice. Some
// entries, such as iBitrate and iResize_width, are inherited members.
constexpr GroupItem kItems[] = {
    GROUP_ITEM(Self, eAVCProfile),
    GROUP_ITEM(Self, eAVCLevel),
    GROUP_ITEM(Self, bNoiseReduction),
    GROUP_ITEM(Self, iNoiseReduction),
    GROUP_ITEM(Self, bLossless),
    GROUP_ITEM(Self, bPSNRCalculation),
    GROUP_ITEM(Self, bSSIMCalculation),
    GROUP_ITEM(Self, sFourCC),
    GROUP_ITEM(Self, eRateControlMode),
    GROUP_ITEM(Self, iBitrate),
    GROUP_ITEM(Self, iSecondPassBitrate),
    GROUP_ITEM(Self, iRFConstant),
    GROUP_ITEM(Self, iQPConstant),
    GROUP_ITEM(Self, iMinKeyFrameInterval),
    GROUP_ITEM(Self, iMaxKeyFrameInterval),
    GROUP_ITEM(Self, wsIntermeiateFile),
    GROUP_ITEM(Self, iVBVBufferSize),
    GROUP_ITEM(Self, iVBVMaxBitrate),
    GROUP_ITEM(Self, dVBVInitialBuffer),
    GROUP_ITEM(Self, dBitrateVariance),
    GROUP_ITEM(Self, dQuantizerCompression),
    GROUP_ITEM(Self, dTempComplexityBlur),
    GROUP_ITEM(Self, dTempQuanBlurAfterCC),
    GROUP_ITEM(Self, bEnableDeblocking),
    GROUP_ITEM(Self, iDeblockingStrength),
    GROUP_ITEM(Self, iDeblockingThreshold),
    GROUP_ITEM(Self, bMEChroma),
    GROUP_ITEM(Self, iMERange),
    GROUP_ITEM(Self, eMEType),
    GROUP_ITEM(Self, iMESceneChangeSensitivity),
    GROUP_ITEM(Self, eMESubPelRefinement),
    GROUP_ITEM(Self, bI4x4MV),
    GROUP_ITEM(Self, bI8x8MV),
    GROUP_ITEM(Self, bP8x8MV),
    GROUP_ITEM(Self, bP16x16MV),
    GROUP_ITEM(Self, bB16x16MV),
    GROUP_ITEM(Self, bMixedRef),
    GROUP_ITEM(Self, bAdaptiveDCT),
    GROUP_ITEM(Self, bUseBFrames),
    GROUP_ITEM(Self, iNumberOfBFrames),
    GROUP_ITEM(Self, bBFramePyramid),
    GROUP_ITEM(Self, bRDOforBFrames),
    GROUP_ITEM(Self, bWeightedBPrediction),
    GROUP_ITEM(Self, bBidirectionalME),
    GROUP_ITEM(Self, eBFramePredictionMode),
    GROUP_ITEM(Self, iBFrameBias),
    GROUP_ITEM(Self, iMinimumQuantizer),
    GROUP_ITEM(Self, iMaximumQuantizer),
    GROUP_ITEM(Self, iMaximumQuantizerDelta),
    GROUP_ITEM(Self, iCreditsQuantizer),
    GROUP_ITEM(Self, dFactorBetweenIandPQuants),
    GROUP_ITEM(Self, dFactorBetweenPandBQuants),
    GROUP_ITEM(Self, dChromaQPOffset),
    GROUP_ITEM(Self, eAVCTrellis),
    GROUP_ITEM(Self, iAVCNbOfRefFrames),
    GROUP_ITEM(Self, bNoFastPSkip),
    GROUP_ITEM(Self, bNoDctDecimate),
    GROUP_ITEM(Self, bUseCabac),
    GROUP_ITEM(Self, iCabacInitIDC),
    GROUP_ITEM(Self, eQuantizationMatrixMode),
    GROUP_ITEM(Self, bResize),
    GROUP_ITEM(Self, bKeepAspectRatio),
    GROUP_ITEM(Self, iResize_width),
    GROUP_ITEM(Self, iResize_height),
};

} // namespace

void ZAR9x2PropertyAVCProfile::BuildPropertyMap(CPSPropertyMap& map)
{
    AddDisplayMembers(map);
    AddItemAccessors(map, kItems);
    // This flag and the matrix below are persisted but are no items, so they are missing from
    // kItems on purpose of the list: no index leads to them.
    AddPropertyAccessor(map, "bAVCMixedRefs", &Self::bAVCMixedRefs);
    AddPropertyAccessor(map, "bbCustomMatrix", &Self::bbCustomMatrix);
}

ZAR9x2PropertyAVCProfile::ZAR9x2PropertyAVCProfile()
    : Persistable({{"H264 Video Encoder", 26138}, {"H264 Video Encoder", 26139}}, component::kH264Encoder)
{
    // The table only says which members to take; the list needs those of this very object, so each
    // constructor call locates them anew.
    BuildItemList(LocateItems(*this, kItems));
}

HRESULT ZAR9x2PropertyAVCProfile::SetDefaultChoice(int32_t index)
{
    // The default is written even on failure. With 64 items, index 63 is accepted, while 64 or -1
    // resets the default to 0 and returns E_FAIL, so a failed call does not keep the old default.
    dwDefPropIndex = HasIndex(index) ? index : 0;
    return HasIndex(index) ? S_OK : E_FAIL;
}
