// The enumerations of the audio encoder settings.
#pragma once

#include "Qelvo2/settings/Enumeration.h"

// The numbers equal the row indexes of kBitrateModes; keep both in step.
enum class AudioBitrateMode : int32_t { Cbr = 0, Abr = 1, Vbr = 2, Qbr = 3 };
enum class StereoMode : int32_t { Stereo = 0, JointStereo = 1, DualChannel = 2, Mono = 3 };

// Built on CNotifyingEnumeration, unlike the stereo mode below: CQualityAudioSettings registers it
// as a switch, and its value decides which other settings are enabled.
class CDSCQelvoBECmAudioBitrateMode
    : public Enumeration<CDSCQelvoBECmAudioBitrateMode, AudioBitrateMode, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CDSCQelvoBECmAudioBitrateMode";
    static const EnumTable kTable;
};

class CDSCQelvoBECmAudioSettingsStereomode : public Enumeration<CDSCQelvoBECmAudioSettingsStereomode, StereoMode> {
public:
    static constexpr std::string_view kClassName = "CDSCQelvoBECmAudioSettingsStereomode";
    static const EnumTable kTable;
};
