#pragma once

#include "Qelvo2/settings/Mpeg4Choices.h"
#include "Qelvo2/settings/VideoEncoderSettings.h"

/// The settings of the MPEG-4 video encoder. Every member is enabled until its switch first changes.
class CQelvoBECmVideoSettingZAR9 : public Persistable<CQelvoBECmVideoSettingZAR9, CVideoEncoderGroup> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettingZAR9";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettingZAR9();

    CPropEncoderProfile profile;
    CPropVideoQuality quality;
    CPropPsychovisualLevel psychovisualLevel;
    CPropContentType contentType;
    CPropInterlaced interlaced;
    CPropQuantizationMode quantizationMode;
    PROP_BOOL bQuarterpel;
    PROP_BOOL bBFrames;
    CPSTemplProp<int32_t> iNumBFrames;
    CPSTemplProp<int32_t> iKFInterval; ///< In frames.
    PROP_BOOL bUseQuant;
    CPSTemplProp<uint32_t> dwQuant; ///< From 1 (coarsest) to 100 (finest), whatever its description says.
    CPSTemplProp<double> dRCDeviation;
    CQelvoBECmResizeMethod eResize_method;
    CPropZAR9EncoderFOURCCs fourcc;

private:
    HRESULT ApplyRule(std::string_view displayName) override;
    HRESULT FollowBFrames();
    HRESULT FollowQuantizer();
    HRESULT FollowResizeMethod();
    HRESULT FollowProfile();
};
