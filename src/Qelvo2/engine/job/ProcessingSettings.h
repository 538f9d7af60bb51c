// The settings of one time zone of a processing filter. The values reach the filter modules unchecked.
#pragma once

#include "Qelvo2/engine/job/FilterTypes.h"
#include "Qelvo2/propsys/Persistable.h"

// The module table pairs this class with the same filter type as kFilterType, and the two have to
// agree.
class ZAR9VideoEnhancerSettingsDoc : public Persistable<ZAR9VideoEnhancerSettingsDoc> {
public:
    static constexpr std::string_view kClassName = "ZAR9VideoEnhancerSettingsDoc";
    static constexpr int32_t kFilterType = kFilterTypeEnhancer;
    static void BuildPropertyMap(CPSPropertyMap& map);

    uint32_t dwEnhancementStrength = 100;
    // Adds kEnhanceColorBalance to the flags of SetEnhancement. Detail enhancement is on either
    // way.
    bool bMakeAutoColorBalance = true;
};

class ZAR9VideoRotatorSettingsDoc : public Persistable<ZAR9VideoRotatorSettingsDoc> {
public:
    static constexpr std::string_view kClassName = "ZAR9VideoRotatorSettingsDoc";
    static constexpr int32_t kFilterType = kFilterTypeRotator;
    static void BuildPropertyMap(CPSPropertyMap& map);

    // Both modes are plain numbers that go to the rotator as they stand.
    int32_t eRotationMode = 0;
    int32_t eFillMode = 0;
};

class ZAR9Video3DSettingsDoc : public Persistable<ZAR9Video3DSettingsDoc> {
public:
    static constexpr std::string_view kClassName = "ZAR9Video3DSettingsDoc";
    static constexpr int32_t kFilterType = kFilterType3D;
    static void BuildPropertyMap(CPSPropertyMap& map);

    int32_t eMode3D = 8;
    bool bFlip = false;
    int32_t nBrightness = 0;
    int32_t nDepthEffect = 0;
    int32_t nFrameOffset = 1;
    // Independent of the member of the same name in the stabilisation document, which starts at
    // 64.
    int32_t nFeatureCount = 32;
    bool bDrawMotion = false;
};

// Unlike the other documents it holds a text, which is handed over only when it is set.
class ZAR9VideoStabilisationSettingsDoc : public Persistable<ZAR9VideoStabilisationSettingsDoc> {
public:
    static constexpr std::string_view kClassName = "ZAR9VideoStabilisationSettingsDoc";
    static constexpr int32_t kFilterType = kFilterTypeStabilisation;
    static void BuildPropertyMap(CPSPropertyMap& map);

    int32_t nFeatureCount = 64;
    bool bSecondPass = false;
    bool bDrawMotion = false;
    int32_t eStabMode = 0;
    int32_t eStabStrength = 1;
    bool bResize = true;
    bool bPreview = false;
    bool bFastMode = true;
    // A std::wstring in spite of its prefix. While it is empty, as by default, SetTempPath is not
    // called and the module keeps its own setting.
    std::wstring bstrTempPath;
};
