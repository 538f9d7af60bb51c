/*
 * Builds one fixed table of decoders, each with the major type and the subtypes it takes, and
 * tells whether a media type fits an entry. The subtypes are written as four-character codes,
 * format numbers or GUIDs; the ToSubtype overloads turn each into a GUID and Of gathers them into
 * an entry's list. GetKnownDecoders makes the table at its first call and hands out the same
 * read-only one from then on.
 */
#include "Qelvo2/engine/sources/KnownDecoders.h"

#include "Qelvo2/components/ComponentIds.h"

#include <algorithm>

namespace {

using enum CKnownDecoder::Kind;
using Subtypes = std::vector<GUID>;

constexpr GUID kMpeg1VideoCd = "{E436EB85-524F-11CE-9F53-0020AF0BA770}"_guid;

// Takes only literals of exactly four characters, since the fifth place of the array is the
// terminator.
constexpr GUID ToSubtype(const char (&code)[5])
{
    return SubtypeFromFourCC(code);
}

constexpr GUID ToSubtype(int formatTag)
{
    return SubtypeFromCode(formatTag);
}

constexpr GUID ToSubtype(REFGUID subtype)
{
    return subtype;
}

/// From four-character codes, format tags and GUIDs.
Subtypes Of(const auto&... subtypes)
{
    // The overload is chosen for each argument by itself, so one list may mix the forms:
    // Of(0x003A, "NRMA", "WRMA") gives one GUID from a number and two from letters.
    return {ToSubtype(subtypes)...};
}

// clang-format off
std::vector<CKnownDecoder> MakeTable()
{
    // The major type is part of the match because some subtypes stand in both halves of the table:
    // MEDIASUBTYPE_MPEG1Packet and MEDIASUBTYPE_MPEG1Payload lead to a different decoder for video
    // than for audio.
    const GUID video = MEDIATYPE_Video;
    const GUID audio = MEDIATYPE_Audio;
    // An entry that ends with its subtypes is a Filter by the default of the last field, so a DMO
    // has to say so. Codes wanted in both spellings are listed twice, as "MP43" and "mp43".
    return {
        {"GPG Mpeg1/2 Decoder", component::kMpegVideoSubtitleDecoder, video,
         Of(kMpeg1VideoCd, MEDIASUBTYPE_MPEG2_VIDEO)},
        {"Microsoft Mpeg1Decoder", "{FEB50740-7BEF-11CE-9BD9-0000E202599C}"_guid, video,
         Of(MEDIASUBTYPE_MPEG1Payload, MEDIASUBTYPE_MPEG1Video, MEDIASUBTYPE_MPEG1Packet)},
        {"ZAR9 MJpeg Decoder", "{301056D0-6DFF-11D2-9EEB-006008039E37}"_guid, video,
         Of("MJPG")},
        {"Microsoft WMV DMO decoder", "{82D353DF-90BD-4382-8BC2-3F6192B76E34}"_guid, video,
         Of("WMV3", "WMV1", "WMV2", "WMVP"), Dmo},
        {"Microsoft Mpeg43 DMO decoder", "{CBA9E78B-49A3-49EA-93D4-6BCBA8C4DE07}"_guid, video,
         Of("MP43", "mp43"), Dmo},
        {"Microsoft Mpeg4 DMO decoder", "{F371728A-6052-4D47-827C-D039335DFE0A}"_guid, video,
         Of("MP42", "mp42", "MPG4", "mpg4"), Dmo},
        {"ZAR9 Mpeg4 Decoder", component::kMpeg4Decoder, video,
         Of("DX50", "dx50", "ZAR9", "zar9", "DIV3", "DIV4", "DIV5", "DIV6", "DIVX", "divx", "MP4V", "mp4v", "MP4S",
            "mp4s", "xvid", "XVID", "XVIX", "RMP4", "AMP4", "NDIG", "DM4V", "AP41", "COL0", "COL1", "SAN3", "3IV0",
            "3IV1", "3IV2", "3IV3", "3IVD", "3IVX")},
        {"ZAR9 H.264 Decoder", component::kH264Decoder, video,
         Of("H264", "h264", "AVCC", "AVC1", "avc1", "X264", "x264", "VSSH")},
        {"ZAR9 H.263/FLV/VP6 Decoder", component::kH263Decoder, video,
         Of("h263", "H263", "flv1", "FLV1", "VP60", "vp60", "VP61", "vp61", "VP62", "vp62")},
        {"Microsoft DV25 Decoder", CLSID_DVVideoCodec, video,
         Of("dvsd", "dvhd", "dvsl", "dv25", "dv50", "dvh1")},
        {"Real Media Video Decoder (Alternative)", "{238D0F23-5DC9-45A6-9BE2-666160C324DD}"_guid, video,
         Of("RV10", "RV20", "RV30", "RV40")},

        {"ZAR9 Mpeg Audio Decoder", component::kMpegAudioDecoder, audio,
         Of(MEDIASUBTYPE_MPEG1Packet, MEDIASUBTYPE_MPEG1Payload, 0x0050, MEDIASUBTYPE_MPEG2_AUDIO, 0x0055)},
        {"AC3 Audio Decoder (AC3Filter)", component::kAc3Decoder, audio,
         Of(MEDIASUBTYPE_DOLBY_AC3, 0x0092, 0x0240, 0x0241, 0x2000)},
        {"ZAR9 LPCM DVD Audio Decoder", component::kLpcmDecoder, audio,
         Of(MEDIASUBTYPE_DVD_LPCM_AUDIO)},
        {"ZAR9 DTS DVD Audio Decoder", component::kDtsDecoder, audio,
         Of(MEDIASUBTYPE_DTS, 0xFFAA)},
        {"ZAR9 AAC Decoder", component::kAacDecoder, audio,
         Of(0x1600, 0x1601, 0x1608, 0x1609, 0x160A, 0x160B, 0xA106, 0x0AAC)},
        {"ZAR9 AMR Decoder", component::kAmrDecoder, audio,
         Of(0x003A, "NRMA", "WRMA")},
        {"ZAR9 G726/ADPCM Audio Decoder", component::kG726Codec, audio,
         Of(0x0045)},
        {"Real Media Audio Decoder (Alternative)", "{941A4793-A705-4312-8DFC-C11CA05F397E}"_guid, audio,
         Of("14_4", "28_8", "DNET", "SIPR", "COOK", "ATRC", "RAAC", "RACP", "RALF", "WHRL")},
        {"Vorbis Audio Decoder", "{02391F44-2767-4E6A-A484-9B47B506F3A4}"_guid, audio,
         Of(0x674F, 0x6750, 0x6751, 0x676F, 0x6770, 0x6771)},
        {"Microsoft WMA Audio Decoder(DMO)", "{2EEB4ADF-4578-4D10-BCA7-BB955F56320A}"_guid, audio,
         Of(0x0163, 0x0161, 0x0162), Dmo},
    };
}
// clang-format on

} // namespace

bool CKnownDecoder::Accepts(const AM_MEDIA_TYPE& type) const
{
    // Compares whole GUIDs and ignores the format block, so a match says nothing about picture
    // size or sample rate. An entry without subtypes would match nothing.
    return type.majortype == majorType && std::ranges::find(subtypes, type.subtype) != subtypes.end();
}

const std::vector<CKnownDecoder>& GetKnownDecoders()
{
    // Initialised once, even when several threads call at the same time. The table is never
    // changed afterwards, so references to its entries stay good while the program runs.
    static const std::vector<CKnownDecoder> table = MakeTable();
    return table;
}
