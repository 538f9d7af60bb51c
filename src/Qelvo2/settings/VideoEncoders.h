// The video encoders that have little to set beyond size and bitrate.
#pragma once

#include "Qelvo2/settings/VideoEncoderSettings.h"

/// Windows Media video, which the ASF muxer encodes itself.
class CQelvoBECmVideoSettingWMV : public Persistable<CQelvoBECmVideoSettingWMV, CResizeGroup> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettingWMV";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettingWMV();

    bool bUseExternalEncoder = false;
    CPSTemplProp<int32_t> iKFInterval; ///< In frames.
};

class CQelvoBECmVideoSettingMJPEG : public Persistable<CQelvoBECmVideoSettingMJPEG, CResizeGroup> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettingMJPEG";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettingMJPEG();
};

class CQelvoBECmVideoSettingFLV : public Persistable<CQelvoBECmVideoSettingFLV, CResizeGroup> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettingFLV";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettingFLV();
};
