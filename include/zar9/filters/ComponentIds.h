// A component ID names the role of a filter. The components manager knows the class that plays it.
#pragma once

#include <zar9/Com.h>

// Builds a family of GUIDs that differ only in their first 32 bits, and names one for each filter
// role. Every constant below passes its own number through this function, so two IDs are equal
// exactly when their numbers are. All of it is worked out at compile time, so the IDs need no
// start-up code and can be used while other static objects are being initialised. A new role needs
// a number that no other constant has, since nothing here checks for duplicates.
constexpr GUID MakeComponentId(uint32_t number)
{
    // The zero first group is only a placeholder. The other groups are common to the whole family
    // and must stay as they are, or every ID changes at once.
    GUID id = "{00000000-EEF4-493D-97C5-0D0E484C565D}"_guid;
    // Data1 is the first group of the text form, so 0x2A gives
    // {0000002A-EEF4-493D-97C5-0D0E484C565D}.
    id.Data1 = number;
    return id;
}

namespace component {

// The numbers are part of the IDs' values: renumbering a constant changes its GUID for whatever
// compares or stores it, while reordering the lines changes nothing.
inline constexpr GUID kMatroskaSplitter = MakeComponentId(0x01);
inline constexpr GUID kAviWriter = MakeComponentId(0x02);
inline constexpr GUID kInfiniteTee = MakeComponentId(0x03);
inline constexpr GUID kLameEncoder = MakeComponentId(0x04);
inline constexpr GUID kAudioWriter = MakeComponentId(0x05);
// The numbers have gaps: 0x06 is not used here.
inline constexpr GUID kExternalVorbisEncoder = MakeComponentId(0x07);
inline constexpr GUID kMpegVideoSubtitleDecoder = MakeComponentId(0x08);
inline constexpr GUID kDvdVrSource = MakeComponentId(0x09);
inline constexpr GUID kDvdSource = MakeComponentId(0x0A);
inline constexpr GUID kFlowPuller = MakeComponentId(0x0B);
inline constexpr GUID kMpeg4Encoder = MakeComponentId(0x0C);
inline constexpr GUID kMpeg4Decoder = MakeComponentId(0x0D);
inline constexpr GUID kAc3Decoder = MakeComponentId(0x0E);
inline constexpr GUID kKeyPositionFinder = MakeComponentId(0x0F);
inline constexpr GUID kAudioShifter = MakeComponentId(0x10);
inline constexpr GUID kAudioTransform = MakeComponentId(0x11);
inline constexpr GUID kVorbisEncoder = MakeComponentId(0x12);
inline constexpr GUID kFrameRateCorrector = MakeComponentId(0x13);
inline constexpr GUID kAcmMp3Encoder = MakeComponentId(0x14);
inline constexpr GUID kAmrDecoder = MakeComponentId(0x15);
inline constexpr GUID kAmrEncoder = MakeComponentId(0x16);
inline constexpr GUID kMp4Source = MakeComponentId(0x17);
inline constexpr GUID kMp4Writer = MakeComponentId(0x18);
inline constexpr GUID kAudioCdSource = MakeComponentId(0x19);
inline constexpr GUID kVisualization = MakeComponentId(0x1A);
inline constexpr GUID kTestRenderer = MakeComponentId(0x1B);
inline constexpr GUID kAacEncoder = MakeComponentId(0x1C);
inline constexpr GUID kAacDecoder = MakeComponentId(0x1D);
inline constexpr GUID kG726Codec = MakeComponentId(0x1E);
inline constexpr GUID kLpcmDecoder = MakeComponentId(0x1F);
inline constexpr GUID kDeinterlacer = MakeComponentId(0x20);
inline constexpr GUID kBlackBorder = MakeComponentId(0x21);
inline constexpr GUID kDtsDecoder = MakeComponentId(0x22);
inline constexpr GUID kAudioNormalizer = MakeComponentId(0x23);
inline constexpr GUID kMpegSplitter = MakeComponentId(0x24);
inline constexpr GUID kVideoResizer = MakeComponentId(0x25);
inline constexpr GUID kH264Encoder = MakeComponentId(0x26);
inline constexpr GUID kH264Decoder = MakeComponentId(0x27);
inline constexpr GUID kFlvSplitter = MakeComponentId(0x28);
inline constexpr GUID kH263Decoder = MakeComponentId(0x29);
inline constexpr GUID kFlvEncoder = MakeComponentId(0x2A);
inline constexpr GUID kMjpegEncoder = MakeComponentId(0x2B);
inline constexpr GUID kFlvMuxer = MakeComponentId(0x2C);
inline constexpr GUID kMpegAudioDecoder = MakeComponentId(0x2D);
inline constexpr GUID kMpegAudioEncoder = MakeComponentId(0x2E);
inline constexpr GUID kMpegVideoDecoder = MakeComponentId(0x2F);
inline constexpr GUID kMpegVideoEncoder = MakeComponentId(0x30);
inline constexpr GUID kMpegMuxer = MakeComponentId(0x31);
inline constexpr GUID kAsfWriter = MakeComponentId(0x32);
inline constexpr GUID kFlacSource = MakeComponentId(0x33);
inline constexpr GUID kFlacEncoder = MakeComponentId(0x34);
inline constexpr GUID kFlacDecoder = MakeComponentId(0x35);
inline constexpr GUID kVorbisDecoder = MakeComponentId(0x36);
inline constexpr GUID kVideoEnhancer = MakeComponentId(0x37);
inline constexpr GUID kVideoRotator = MakeComponentId(0x38);
inline constexpr GUID kVideo3D = MakeComponentId(0x39);
// The number is hexadecimal and does not follow on from 0x39: 0x3A to 0x3F are unused here.
inline constexpr GUID kVideoStabiliser = MakeComponentId(0x40);

} // namespace component
