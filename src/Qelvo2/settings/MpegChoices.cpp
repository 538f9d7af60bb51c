/*
 * Holds the rows offered by two MPEG encoder choices, each tying a name to an enum value and its
 * texts, and turns a chosen aspect ratio into two numbers. That conversion depends on how the enum
 * packs both terms into one value.
 */
#include "Qelvo2/settings/MpegChoices.h"

namespace {

// clang-format off
constexpr EnumRow kAspectRatios[] = {
    {"eDARatioSquarePixel", DisplayAspectRatio::SquarePixel,
        {"Square Pixel", 25660}, {"Source aspect ratio with square pixel.", 25661}},
    {"eDARatio4to3",        DisplayAspectRatio::Standard, {"4:3", 25662},    {"4:3", 25663}},
    {"eDARatio16to9",       DisplayAspectRatio::Wide,     {"16:9", 25664},   {"16:9", 25665}},
    {"eDARatio221to100",    DisplayAspectRatio::Cinema,   {"2.21:1", 25666}, {"2.21:1", 25667}},
};

constexpr EnumRow kBitrateModes[] = {
    {"eCBR",  VideoBitrateMode::Cbr,  {"CBR", 25670},  {"Constant bitrate", 25671}},
    {"eABR",  VideoBitrateMode::Abr,  {"ABR", 25672},  {"Average bitrate", 25673}},
    {"eVBR",  VideoBitrateMode::Vbr,  {"VBR", 25674},  {"Variable bitrate", 25675}},
    {"eQVBR", VideoBitrateMode::Qvbr, {"QVBR", 25676}, {"Quality based VBR", 25677}},
};
// clang-format on

} // namespace

constexpr EnumTable CPropDisplayAspectRatio::kTable = {
    .caption = {{"Display aspect ratio", 25658}, {"", 25658}, kHidden},
    .rows = kAspectRatios,
};

constexpr EnumTable CPropVideoBitrateControlMode::kTable = {
    .caption = {{"Video Bitrate control mode", 25668}, {"", 25669}, kHidden},
    .rows = kBitrateModes,
};

HRESULT CPropDisplayAspectRatio::GetAspectRatio(int32_t& x, int32_t& y) const
{
    // Cleared before the check, so the failing return leaves no stale numbers in the outputs.
    x = y = 0;
    const std::optional<DisplayAspectRatio> ratio = GetBuiltInValue();
    RETURN_HR_IF(E_INVALIDARG, !ratio);

    // The value is packed as 1 and 1, so unpacking it would yield 1 : 1, a square picture.
    if (*ratio == DisplayAspectRatio::SquarePixel) {
        x = y = -1;
    } else {
        // Wide is 9 << 16 | 16, or 589840: the mask gives x = 16 and the shift gives y = 9.
        x = static_cast<int32_t>(*ratio) & 0xFFFF;
        y = static_cast<int32_t>(*ratio) >> 16;
    }
    return S_OK;
}
