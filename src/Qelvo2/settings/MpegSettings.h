/*
 * Declares the settings of the MPEG-1 and MPEG-2 video encoders over a shared base, which fixes
 * the encoder and adds an aspect ratio to the bitrate and size.
 */
#pragma once

#include "Qelvo2/settings/Mpeg4Choices.h"
#include "Qelvo2/settings/MpegChoices.h"
#include "Qelvo2/settings/VideoEncoderSettings.h"

/// What MPEG-1 and MPEG-2 share. One filter encodes both.
class CMpegVideoSettings : public CResizeGroup {
public:
    explicit CMpegVideoSettings(const Caption& caption);

    // Lives in the shared base, yet each codec has to name it in its own item table for it to be
    // listed.
    CPropDisplayAspectRatio eDisplayAspectRatio;
};

class CQelvoBECmVideoSettingMPEG1 : public Persistable<CQelvoBECmVideoSettingMPEG1, CMpegVideoSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettingMPEG1";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettingMPEG1();
};

// Rate control, quality and GOP fields exist only at this level, so code holding a
// CMpegVideoSettings must cast to reach them.
class CQelvoBECmVideoSettingMPEG2 : public Persistable<CQelvoBECmVideoSettingMPEG2, CMpegVideoSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettingMPEG2";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettingMPEG2();

    CPropVideoBitrateControlMode eBRCMode;

    // These are stored for the host and do not reach the encoder.
    CPSTemplProp<int32_t> iQuality;
    CPropInterlaced interlaced;
    CPSTemplProp<int32_t> iGOPSize;
    CPSTemplProp<int32_t> iIPFrameDistance;
};
