/*
 * Maps codecs to media subtypes and back. SubtypeOf looks in kRows first, then tries the RIFF tags
 * of libavformat, and at last makes a private subtype from the codec ID; CodecOfSubtype searches
 * in the same order. Row order matters in both directions: a codec's first row is its default
 * subtype, and the first row with a subtype and the right media kind decides its codec. SubtypeOf
 * checks a RIFF tag by reading it back through CodecOfSubtype, so the two must be changed
 * together.
 */
#include "filters/av/CodecSubtypes.h"

#include <algorithm>
#include <array>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

struct Row {
    AVCodecID codec;
    GUID subtype;
};

// Five characters are four and the terminating zero, so a code of the wrong length does not
// compile.
constexpr GUID Code(const char (&code)[5])
{
    return SubtypeFromFourCC(code);
}

constexpr GUID Tag(uint32_t tag)
{
    return SubtypeFromCode(tag);
}

// Data1 is a placeholder that PrivateSubtypeOf fills with the codec ID.
constexpr GUID kPrivateSubtype = "{00000000-93D6-4B0E-A8C5-2E64D19B3FC0}"_guid;
constexpr GUID kMpeg1VideoCd = "{E436EB85-524F-11CE-9F53-0020AF0BA770}"_guid;
constexpr GUID kAacWithHeaders = Tag(0x1600);

/// A codec is offered under its first row. Subtypes that the RIFF tables explain need no further rows.
const Row kRows[] = {
    {AV_CODEC_ID_MPEG1VIDEO, MEDIASUBTYPE_MPEG1Payload},
    {AV_CODEC_ID_MPEG1VIDEO, MEDIASUBTYPE_MPEG1Video},
    {AV_CODEC_ID_MPEG1VIDEO, MEDIASUBTYPE_MPEG1Packet},
    {AV_CODEC_ID_MPEG1VIDEO, kMpeg1VideoCd},
    {AV_CODEC_ID_MPEG2VIDEO, MEDIASUBTYPE_MPEG2_VIDEO},
    {AV_CODEC_ID_MJPEG, Code("MJPG")},
    {AV_CODEC_ID_WMV1, Code("WMV1")},
    {AV_CODEC_ID_WMV2, Code("WMV2")},
    {AV_CODEC_ID_WMV3, Code("WMV3")},
    {AV_CODEC_ID_MSMPEG4V1, Code("MPG4")},
    {AV_CODEC_ID_MSMPEG4V2, Code("MP42")},
    {AV_CODEC_ID_MSMPEG4V3, Code("MP43")},
    {AV_CODEC_ID_MSMPEG4V3, Code("DIV3")},
    {AV_CODEC_ID_MPEG4, Code("MP4V")},
    {AV_CODEC_ID_MPEG4, Code("ZAR9")},
    {AV_CODEC_ID_MPEG4, Code("zar9")},
    {AV_CODEC_ID_MPEG4, Code("AMP4")},
    {AV_CODEC_ID_MPEG4, Code("NDIG")},
    {AV_CODEC_ID_MPEG4, Code("3IV0")},
    {AV_CODEC_ID_MPEG4, Code("3IV1")},
    {AV_CODEC_ID_MPEG4, Code("3IV3")},
    {AV_CODEC_ID_MPEG4, Code("3IVX")},
    {AV_CODEC_ID_MSMPEG4V3, Code("3IVD")},
    {AV_CODEC_ID_MSMPEG4V3, Code("SAN3")},
    {AV_CODEC_ID_H264, Code("H264")},
    {AV_CODEC_ID_H264, Code("AVCC")},
    {AV_CODEC_ID_H263, Code("H263")},
    {AV_CODEC_ID_H263P, Code("H263")},
    {AV_CODEC_ID_FLV1, Code("FLV1")},
    {AV_CODEC_ID_VP6, Code("VP62")},
    {AV_CODEC_ID_VP6F, Code("VP62")},
    {AV_CODEC_ID_DVVIDEO, Code("dvsd")},
    {AV_CODEC_ID_RV10, Code("RV10")},
    {AV_CODEC_ID_RV20, Code("RV20")},
    {AV_CODEC_ID_RV30, Code("RV30")},
    {AV_CODEC_ID_RV40, Code("RV40")},

    {AV_CODEC_ID_MP2, Tag(WAVE_FORMAT_MPEG)},
    {AV_CODEC_ID_MP2, MEDIASUBTYPE_MPEG2_AUDIO},
    {AV_CODEC_ID_MP2, MEDIASUBTYPE_MPEG1Payload},
    {AV_CODEC_ID_MP2, MEDIASUBTYPE_MPEG1Packet},
    {AV_CODEC_ID_MP1, Tag(WAVE_FORMAT_MPEG)},
    {AV_CODEC_ID_MP3, Tag(WAVE_FORMAT_MPEGLAYER3)},
    {AV_CODEC_ID_AC3, Tag(0x2000)},
    {AV_CODEC_ID_AC3, MEDIASUBTYPE_DOLBY_AC3},
    {AV_CODEC_ID_AC3, Tag(0x0092)},
    {AV_CODEC_ID_AC3, Tag(0x0240)},
    {AV_CODEC_ID_AC3, Tag(0x0241)},
    {AV_CODEC_ID_PCM_DVD, MEDIASUBTYPE_DVD_LPCM_AUDIO},
    {AV_CODEC_ID_DTS, MEDIASUBTYPE_DTS},
    {AV_CODEC_ID_DTS, Tag(0xFFAA)},
    {AV_CODEC_ID_AAC, Tag(0xA106)},
    {AV_CODEC_ID_AAC, kAacWithHeaders},
    {AV_CODEC_ID_AAC, Tag(0x1601)},
    {AV_CODEC_ID_AAC, Tag(0x1608)},
    {AV_CODEC_ID_AAC, Tag(0x1609)},
    {AV_CODEC_ID_AAC, Tag(0x160A)},
    {AV_CODEC_ID_AAC, Tag(0x160B)},
    {AV_CODEC_ID_AAC, Tag(0x0AAC)},
    {AV_CODEC_ID_AMR_NB, Code("NRMA")},
    {AV_CODEC_ID_AMR_NB, Tag(0x003A)},
    {AV_CODEC_ID_AMR_WB, Code("WRMA")},
    {AV_CODEC_ID_ADPCM_G726, Tag(0x0045)},
    {AV_CODEC_ID_RA_144, Code("14_4")},
    {AV_CODEC_ID_RA_288, Code("28_8")},
    {AV_CODEC_ID_AC3, Code("DNET")},
    {AV_CODEC_ID_SIPR, Code("SIPR")},
    {AV_CODEC_ID_COOK, Code("COOK")},
    {AV_CODEC_ID_ATRAC3, Code("ATRC")},
    {AV_CODEC_ID_AAC, Code("RAAC")},
    {AV_CODEC_ID_AAC, Code("RACP")},
    {AV_CODEC_ID_RALF, Code("RALF")},
    {AV_CODEC_ID_VORBIS, Tag(0x674F)},
    {AV_CODEC_ID_VORBIS, Tag(0x6750)},
    {AV_CODEC_ID_VORBIS, Tag(0x6751)},
    {AV_CODEC_ID_VORBIS, Tag(0x676F)},
    {AV_CODEC_ID_VORBIS, Tag(0x6770)},
    {AV_CODEC_ID_VORBIS, Tag(0x6771)},

    {AV_CODEC_ID_DVD_SUBTITLE, MEDIASUBTYPE_DVD_SUBPICTURE},
};

// The null ends the list, as av_codec_get_id and av_codec_get_tag expect. Kinds other than audio
// get the video tags.
std::array<const AVCodecTag*, 2> RiffTags(AVMediaType kind)
{
    return {kind == AVMEDIA_TYPE_AUDIO ? avformat_get_riff_audio_tags() : avformat_get_riff_video_tags(), nullptr};
}

} // namespace

GUID SubtypeOf(const AVCodecParameters& stream)
{
    // Without extra data the decoder must find its configuration in the stream itself, so the
    // default row, 0xA106, would be the wrong announcement.
    if (stream.codec_id == AV_CODEC_ID_AAC && stream.extradata_size == 0)
        return kAacWithHeaders;

    const GUID ownTag = Tag(stream.codec_tag);
    const auto isOwnTag = [&](const Row& row) { return row.codec == stream.codec_id && row.subtype == ownTag; };
    // Keeps the stream's own tag if a row pairs it with this codec. MPEG-4 tagged 3IVX stays 3IVX
    // instead of becoming MP4V, the codec's first row.
    if (std::ranges::any_of(kRows, isOwnTag))
        return ownTag;
    if (const Row* row = std::ranges::find(kRows, stream.codec_id, &Row::codec); row != std::end(kRows))
        return row->subtype;

    // Several codecs share some tags, and those of PCM say that no decoder is needed.
    const uint32_t tag = RiffTagOf(stream);
    // The comparison with WAVE_FORMAT_PCM, which is 1, also drops 0, the answer for no tag. The
    // last condition demands that the tag lead back to this very codec; if it leads to another
    // one, the private subtype avoids the mix-up.
    const bool isTelling = tag > WAVE_FORMAT_PCM && tag != WAVE_FORMAT_IEEE_FLOAT &&
                           stream.codec_id != AV_CODEC_ID_RAWVIDEO &&
                           CodecOfSubtype(stream.codec_type, Tag(tag)) == stream.codec_id;
    return isTelling ? Tag(tag) : PrivateSubtypeOf(stream.codec_id);
}

GUID PrivateSubtypeOf(AVCodecID codec)
{
    GUID subtype = kPrivateSubtype;
    subtype.Data1 = codec;
    return subtype;
}

AVCodecID CodecOfSubtype(AVMediaType kind, REFGUID subtype)
{
    for (const Row& row : kRows) {
        // The kind is needed because MEDIASUBTYPE_MPEG1Payload stands for MPEG-1 video and for MP2
        // audio. Where codecs of one kind share a subtype, the earlier row wins: H263 reads as
        // AV_CODEC_ID_H263, not H263P, and WAVE_FORMAT_MPEG as MP2, not MP1.
        if (row.subtype == subtype && avcodec_get_type(row.codec) == kind)
            return row.codec;
    }
    // A subtype that holds a code ends here, with AV_CODEC_ID_NONE if the RIFF tables lack it.
    if (const auto tag = CodeOfSubtype(subtype))
        return av_codec_get_id(RiffTags(kind).data(), *tag);

    // Comparing with each codec's private subtype, instead of casting Data1, accepts no ID that
    // libavcodec does not know for this kind.
    for (auto* codec = avcodec_descriptor_next(nullptr); codec; codec = avcodec_descriptor_next(codec)) {
        if (codec->type == kind && subtype == PrivateSubtypeOf(codec->id))
            return codec->id;
    }
    return AV_CODEC_ID_NONE;
}

uint32_t RiffTagOf(const AVCodecParameters& stream)
{
    const auto tags = RiffTags(stream.codec_type);
    // A codec can have several tags, so a stream's own one is kept if the tables assign it to the
    // codec. Otherwise the codec's first tag is taken.
    const bool ownTagFits = av_codec_get_id(tags.data(), stream.codec_tag) == stream.codec_id;
    return ownTagFits ? stream.codec_tag : av_codec_get_tag(tags.data(), stream.codec_id);
}
