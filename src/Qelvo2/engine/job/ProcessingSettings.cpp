/*
 * Gives each settings document its property map, which pairs a text name with the member that
 * holds the value. Each map belongs to its own class, so nFeatureCount and bDrawMotion can appear
 * in two of them without clashing. Every value that ProcessingModules.cpp hands to a filter module
 * is added here; a new member stays out of the map until it gets a line of its own.
 */
#include "Qelvo2/engine/job/ProcessingSettings.h"

void ZAR9VideoEnhancerSettingsDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    // The text is a literal apart from the member's name, so renaming the member alone leaves the
    // name in the map as it was.
    AddPropertyAccessor(map, "dwEnhancementStrength", &ZAR9VideoEnhancerSettingsDoc::dwEnhancementStrength);
    AddPropertyAccessor(map, "bMakeAutoColorBalance", &ZAR9VideoEnhancerSettingsDoc::bMakeAutoColorBalance);
}

void ZAR9VideoRotatorSettingsDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "eRotationMode", &ZAR9VideoRotatorSettingsDoc::eRotationMode);
    AddPropertyAccessor(map, "eFillMode", &ZAR9VideoRotatorSettingsDoc::eFillMode);
}

void ZAR9Video3DSettingsDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    // The mode is an int32_t member, so nothing here limits it to the values that a mode can have.
    AddPropertyAccessor(map, "eMode3D", &ZAR9Video3DSettingsDoc::eMode3D);
    AddPropertyAccessor(map, "bFlip", &ZAR9Video3DSettingsDoc::bFlip);
    AddPropertyAccessor(map, "nBrightness", &ZAR9Video3DSettingsDoc::nBrightness);
    AddPropertyAccessor(map, "nDepthEffect", &ZAR9Video3DSettingsDoc::nDepthEffect);
    AddPropertyAccessor(map, "nFrameOffset", &ZAR9Video3DSettingsDoc::nFrameOffset);
    AddPropertyAccessor(map, "nFeatureCount", &ZAR9Video3DSettingsDoc::nFeatureCount);
    AddPropertyAccessor(map, "bDrawMotion", &ZAR9Video3DSettingsDoc::bDrawMotion);
}

void ZAR9VideoStabilisationSettingsDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "nFeatureCount", &ZAR9VideoStabilisationSettingsDoc::nFeatureCount);
    AddPropertyAccessor(map, "bSecondPass", &ZAR9VideoStabilisationSettingsDoc::bSecondPass);
    AddPropertyAccessor(map, "bDrawMotion", &ZAR9VideoStabilisationSettingsDoc::bDrawMotion);
    AddPropertyAccessor(map, "eStabMode", &ZAR9VideoStabilisationSettingsDoc::eStabMode);
    AddPropertyAccessor(map, "eStabStrength", &ZAR9VideoStabilisationSettingsDoc::eStabStrength);
    AddPropertyAccessor(map, "bResize", &ZAR9VideoStabilisationSettingsDoc::bResize);
    AddPropertyAccessor(map, "bPreview", &ZAR9VideoStabilisationSettingsDoc::bPreview);
    AddPropertyAccessor(map, "bFastMode", &ZAR9VideoStabilisationSettingsDoc::bFastMode);
    AddPropertyAccessor(map, "bstrTempPath", &ZAR9VideoStabilisationSettingsDoc::bstrTempPath);
}
