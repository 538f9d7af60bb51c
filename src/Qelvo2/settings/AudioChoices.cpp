/*
 * Holds the constant tables behind the two audio enumerations. A row ties a text key to an enum
 * value and two captions. In both tables the rows follow the enum values from 0, so that a row's
 * index equals its value.
 */
#include "Qelvo2/settings/AudioChoices.h"

namespace {

/// Stored profiles give the last bitrate mode this flag, which is neither kVisible nor kHidden.
constexpr int32_t kNotOffered = -1;

// clang-format off
constexpr EnumRow kBitrateModes[] = {
    {"eeCBR", AudioBitrateMode::Cbr, {"CBR", 25914}, {"Constant bitrate (CBR)", 25915}},
    {"eeABR", AudioBitrateMode::Abr, {"ABR", 25916}, {"Average bitrate (ABR)", 25917}},
    {"eeVBR", AudioBitrateMode::Vbr, {"VBR", 25918}, {"Variable bitrate (VBR)", 25919}},
    {"eeQBR", AudioBitrateMode::Qbr, {"QBR", 25920}, {"Quality based bitrate control (QBR)", 25920}, kNotOffered},
};

// The initialIndex below counts these rows, so a row put in front of Joint Stereo would shift the
// start value.
constexpr EnumRow kStereoModes[] = {
    {"eeSTEREO",      StereoMode::Stereo,      {"Stereo", 25898},       {"Stereo", 25899}},
    {"eeJSTEREO",     StereoMode::JointStereo, {"Joint Stereo", 25900}, {"Joint Stereo", 25901}},
    {"eeDUALCHANNEL", StereoMode::DualChannel, {"Dual Channel", 25896}, {"Dual Channel", 25897}},
    {"eeMONO",        StereoMode::Mono,        {"Mono", 25902},         {"Mono", 25903}},
};
// clang-format on

} // namespace

// CQualityAudioSettings::ApplyRule knows the bitrate mode by this name text, which must therefore
// differ from the other names in that group.
constexpr EnumTable CDSCQelvoBECmAudioBitrateMode::kTable = {
    .caption = {{"Bitrate control mode", 25912}, {"Bitrate control mode", 25913}},
    .rows = kBitrateModes,
    .defaultIndexKey = "dwDeafultMode",
};

constexpr EnumTable CDSCQelvoBECmAudioSettingsStereomode::kTable = {
    .caption = {{"Stereo mode", 25894}, {"MP3(Layer III)stereo mode", 25895}},
    .rows = kStereoModes,
    .initialIndex = 1,
    .defaultIndexKey = "dwDeafultMode",
};
