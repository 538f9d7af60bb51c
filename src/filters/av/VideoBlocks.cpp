/*
 * Writes video streams as DirectShow format blocks and reads such blocks back. On the way out, raw
 * pictures in a listed layout and coded streams take separate paths, but both start from HeaderOf
 * and end in FormatTrailer::Write. On the way in, BlockOf reduces the four standard blocks to one
 * view; codec details then come from the trailer or, failing that, from the header. The picture's
 * shape is compared with the header last, so that a standard field someone has changed wins over
 * the trailer.
 */
#include "filters/av/CodecSubtypes.h"
#include "filters/av/FormatBlocks.h"
#include "filters/av/FormatTrailer.h"

#include <algorithm>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

struct RawFormat {
    AVPixelFormat pixels;
    GUID subtype;
    WORD bitCount;

    /// BI_RGB for the subtypes that are not made from a code.
    uint32_t Compression() const { return CodeOfSubtype(subtype).value_or(BI_RGB); }
};

// RGB32 stands here twice. Both pixel formats lead to it, but a search by subtype finds BGR0
// first, so that row must stay ahead of BGRA.
const RawFormat kRawFormats[] = {
    {AV_PIX_FMT_YUV420P, MEDIASUBTYPE_YV12, 12}, {AV_PIX_FMT_YUYV422, MEDIASUBTYPE_YUY2, 16},
    {AV_PIX_FMT_BGR0, MEDIASUBTYPE_RGB32, 32},   {AV_PIX_FMT_BGRA, MEDIASUBTYPE_RGB32, 32},
    {AV_PIX_FMT_BGR24, MEDIASUBTYPE_RGB24, 24},  {AV_PIX_FMT_UYVY422, MEDIASUBTYPE_UYVY, 16},
    {AV_PIX_FMT_NV12, MEDIASUBTYPE_NV12, 12},
};

constexpr WORD kUsualBitCount = 24;
constexpr int kLargestAspectTerm = 1 << 20;
/// As extra data, this makes FFmpeg's raw decoder turn the picture over.
constexpr char kBottomUp[] = "BottomUp";

template <class Value>
const RawFormat* FindRawFormat(Value RawFormat::*field, const Value& value)
{
    const RawFormat* format = std::ranges::find(kRawFormats, value, field);
    return format == std::end(kRawFormats) ? nullptr : format;
}

AVRational Reduced(int64_t numerator, int64_t denominator)
{
    AVRational result;
    // The fraction is exact if its reduced terms fit the limit, and otherwise the nearest one that
    // does.
    av_reduce(&result.num, &result.den, numerator, denominator, kLargestAspectTerm);
    return result;
}

AVRational PictureAspectOf(const AVCodecParameters& stream)
{
    const AVRational pixel = stream.sample_aspect_ratio;
    // An unknown shape counts as square. Otherwise the shape is multiplied in: 720x576 with pixels
    // of 16:15 gives 11520:8640, which is 4:3.
    if (pixel.num <= 0 || pixel.den <= 0 || pixel.num == pixel.den)
        return {stream.width, stream.height};
    return Reduced(int64_t{stream.width} * pixel.num, int64_t{stream.height} * pixel.den);
}

DWORD InterlaceFlagsOf(AVFieldOrder order)
{
    if (order == AV_FIELD_UNKNOWN || order == AV_FIELD_PROGRESSIVE)
        return 0;
    // Two orders share each set of flags, so the flags alone cannot restore the order; ReadShape
    // allows for that.
    const bool topFirst = order == AV_FIELD_TT || order == AV_FIELD_TB;
    return AMINTERLACE_IsInterlaced | AMINTERLACE_FieldPatBothRegular | AMINTERLACE_DisplayModeBobOrWeave |
           (topFirst ? AMINTERLACE_Field1First : 0);
}

VIDEOINFOHEADER2 HeaderOf(const AVCodecParameters& stream, AVRational frameRate)
{
    VIDEOINFOHEADER2 header{};
    header.rcSource = header.rcTarget = {0, 0, stream.width, stream.height};
    // Rates beyond 32 bits are held at the largest int instead of wrapping.
    header.dwBitRate = av_clipl_int32(stream.bit_rate);
    header.AvgTimePerFrame = FrameTimeOf(frameRate);
    header.dwInterlaceFlags = InterlaceFlagsOf(stream.field_order);
    header.dwPictAspectRatioX = PictureAspectOf(stream).num;
    header.dwPictAspectRatioY = PictureAspectOf(stream).den;
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = stream.width;
    header.bmiHeader.biHeight = stream.height;
    header.bmiHeader.biPlanes = 1;
    return header;
}

/// Between the two headers, whichever way.
template <class To, class From>
To WithSharedFields(const From& from)
{
    // Fields that only VIDEOINFOHEADER2 has stay zero when the source is the older header.
    // ReadShape takes a zero aspect as not given.
    To to{};
    to.rcSource = from.rcSource;
    to.rcTarget = from.rcTarget;
    to.dwBitRate = from.dwBitRate;
    to.AvgTimePerFrame = from.AvgTimePerFrame;
    to.bmiHeader = from.bmiHeader;
    return to;
}

CMediaType RawVideoType(const AVCodecParameters& model, const RawFormat& format, AVRational frameRate)
{
    // What a raw stream inherits from a coded one must not make two types of the same pictures differ.
    const CodecParametersPtr stream = Clone(model);
    SetExtraData(*stream, {});
    stream->bit_rate = stream->codec_tag = stream->bits_per_coded_sample = stream->bits_per_raw_sample = 0;
    stream->video_delay = 0;
    stream->profile = stream->level = FF_PROFILE_UNKNOWN;

    VIDEOINFOHEADER2 header = HeaderOf(*stream, frameRate);
    // DirectShow pads RGB rows to whole 32-bit words: 6 pixels of RGB24 are 18 bytes and take 20.
    // The other layouts are packed.
    const int rowAlignment = format.Compression() == BI_RGB ? 4 : 1;
    header.bmiHeader.biBitCount = format.bitCount;
    header.bmiHeader.biCompression = format.Compression();
    // An FFmpeg error is negative and would become a huge unsigned size. It is stored as 0, which
    // HasRawLayout reads as not stated.
    header.bmiHeader.biSizeImage =
        std::max(av_image_get_buffer_size(format.pixels, stream->width, stream->height, rowAlignment), 0);

    CMediaType type(MEDIATYPE_Video, format.subtype);
    type.lSampleSize = header.bmiHeader.biSizeImage;
    FormatTrailer::Write(type, FORMAT_VideoInfo2, BytesOf(header), *stream, frameRate);
    return type;
}

/// Any of the four standard blocks, seen as the most telling one.
struct VideoBlock {
    VIDEOINFOHEADER2 header;
    // Points into the media type's own format block, so the type must outlive it.
    std::span<const BYTE> extraData;
    // Filled from the flags of MPEG2VIDEOINFO; 0 for the other blocks.
    DWORD nalLengthSize = 0;
};

std::optional<VideoBlock> BlockOf(const CMediaType& type)
{
    const auto bytesAt = [&](size_t offset, size_t count = SIZE_MAX) {
        // A block may claim a longer sequence header than it holds, so the count is cut to what is
        // there. The offset must not exceed cbFormat, or the subtraction would wrap.
        return type.FormatBytes().subspan(offset, std::min<size_t>(count, type.cbFormat - offset));
    };
    if (const auto* info = type.FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2))
        return VideoBlock{*info, bytesAt(sizeof *info)};
    if (const auto* info = type.FormatAs<VIDEOINFOHEADER>(FORMAT_VideoInfo))
        return VideoBlock{WithSharedFields<VIDEOINFOHEADER2>(*info), bytesAt(sizeof *info)};
    // The sequence header begins inside the structure, at its trailing array, so the offset of
    // that array is used and not the structure's size.
    if (const auto* info = type.FormatAs<MPEG1VIDEOINFO>(FORMAT_MPEGVideo))
        return VideoBlock{WithSharedFields<VIDEOINFOHEADER2>(info->hdr),
                          bytesAt(offsetof(MPEG1VIDEOINFO, bSequenceHeader), info->cbSequenceHeader)};
    if (const auto* info = type.FormatAs<MPEG2VIDEOINFO>(FORMAT_MPEG2Video))
        return VideoBlock{info->hdr, bytesAt(offsetof(MPEG2VIDEOINFO, dwSequenceHeader), info->cbSequenceHeader),
                          info->dwFlags};
    return std::nullopt;
}

/// Splitters give the H.264 parameter sets as a bare list with 16-bit lengths; a decoder wants them in a record.
std::vector<BYTE> AvcConfigurationOf(const VideoBlock& block)
{
    constexpr BYTE kNalTypeMask = 0x1F;
    constexpr BYTE kSequenceParameterSet = 7;
    // The first list holds sequence parameter sets. Its count shares a byte with three bits that
    // the record wants set, so one set makes it 0xE1.
    std::vector<BYTE> sets[2] = {{0xE0}, {0}}; // Each list begins with its count.
    // Reading the type takes two length bytes and one byte of the set, so a shorter remainder ends
    // the loop.
    for (std::span<const BYTE> rest = block.extraData; rest.size() > 2;) {
        // The size includes the two length bytes, which the record keeps before each set. For 00
        // 04 67 and three more bytes it is 6. It is at least 2, so the loop always advances.
        const size_t size = std::min<size_t>(2 + (rest[0] << 8 | rest[1]), rest.size());
        std::vector<BYTE>& list = sets[(rest[2] & kNalTypeMask) == kSequenceParameterSet ? 0 : 1];
        ++list.front();
        list.insert(list.end(), rest.begin(), rest.begin() + size);
        rest = rest.subspan(size);
    }
    // Version 1, then profile, compatibility and level left at 0, then the length size less one in
    // the two lowest bits: 4 gives 0xFF.
    std::vector<BYTE> record = {1, 0, 0, 0, BYTE(0xFC | (block.nalLengthSize - 1))};
    for (const std::vector<BYTE>& list : sets)
        record.insert(record.end(), list.begin(), list.end());
    return record;
}

void ReadForeignCodec(const CMediaType& type, const VideoBlock& block, AVCodecParameters& stream)
{
    stream.codec_id = CodecOfSubtype(AVMEDIA_TYPE_VIDEO, type.subtype);
    stream.codec_tag = block.header.bmiHeader.biCompression;
    stream.bits_per_coded_sample = block.header.bmiHeader.biBitCount;
    stream.bit_rate = block.header.dwBitRate;
    // The record has room for sizes 1 to 4 only. The subtype is checked too, because other codecs
    // also use this block and their extra data must pass unchanged.
    const bool hasNalLengths = block.nalLengthSize >= 1 && block.nalLengthSize <= 4 &&
                               (type.subtype == SubtypeFromFourCC("AVC1") || type.subtype == SubtypeFromFourCC("avc1"));
    if (hasNalLengths)
        SetExtraData(stream, AvcConfigurationOf(block));
    else
        SetExtraData(stream, block.extraData);
}

/// Pictures whose size says that their rows are padded otherwise than the subtype's layout would be read askew: Wine's
/// decoding splitter pads those of widths that are not a multiple of four.
bool HasRawLayout(const RawFormat& format, const BITMAPINFOHEADER& bitmap, const AVCodecParameters& stream)
{
    const int rowAlignment = format.Compression() == BI_RGB ? 4 : 1;
    // Compared in 64 bits, so that a negative error from FFmpeg cannot equal a large unsigned
    // size. A 6x4 picture in YV12 must state 36 bytes; rows padded to 8 would make it 48, and the
    // type is refused.
    return bitmap.biSizeImage == 0 ||
           int64_t{bitmap.biSizeImage} ==
               av_image_get_buffer_size(format.pixels, stream.width, stream.height, rowAlignment);
}

void ReadRawFormat(const RawFormat& format, const BITMAPINFOHEADER& bitmap, AVCodecParameters& stream)
{
    stream.codec_id = AV_CODEC_ID_RAWVIDEO;
    stream.codec_tag = format.Compression();
    stream.bits_per_coded_sample = format.bitCount;
    // A trailer may have set BGRA already, which the subtype cannot tell from BGR0.
    if (stream.format == AV_PIX_FMT_NONE)
        stream.format = format.pixels;
    // In RGB a positive height means that the bottom row comes first. For the other layouts the
    // sign has no such meaning.
    const bool isBottomUp = format.Compression() == BI_RGB && bitmap.biHeight > 0;
    // The decoder compares the terminating zero as well, so all nine bytes are given. A count of 0
    // clears extra data left from before.
    SetExtraData(stream, BytesOf(kBottomUp, isBottomUp ? sizeof kBottomUp : 0));
}

/// What the trailer has set stays as long as the header agrees with it.
void ReadShape(const VIDEOINFOHEADER2& header, AVCodecParameters& stream)
{
    const AVRational aspect = {int(header.dwPictAspectRatioX), int(header.dwPictAspectRatioY)};
    // Compared as fractions, so 1920:1080 agrees with 16:9. A differing aspect is turned back into
    // a pixel shape: 16:9 on 720x576 gives 9216:6480, or 64:45.
    if (aspect.num > 0 && aspect.den > 0 && av_cmp_q(aspect, PictureAspectOf(stream)) != 0)
        stream.sample_aspect_ratio = Reduced(int64_t{aspect.num} * stream.height, int64_t{aspect.den} * stream.width);

    const DWORD flags = header.dwInterlaceFlags;
    // Comparing flags instead of orders keeps a finer value from the trailer: AV_FIELD_TB has the
    // flags of AV_FIELD_TT and is left alone.
    if (flags != InterlaceFlagsOf(stream.field_order)) {
        stream.field_order = !(flags & AMINTERLACE_IsInterlaced) ? AV_FIELD_PROGRESSIVE
                             : flags & AMINTERLACE_Field1First   ? AV_FIELD_TT
                                                                 : AV_FIELD_BB;
    }
}

} // namespace

CMediaType CodedVideoType(const AVCodecParameters& stream, AVRational frameRate)
{
    CMediaType type(MEDIATYPE_Video, SubtypeOf(stream));
    type.bFixedSizeSamples = FALSE;
    type.bTemporalCompression = TRUE;

    VIDEOINFOHEADER2 header = HeaderOf(stream, frameRate);
    header.bmiHeader.biBitCount = stream.bits_per_coded_sample > 0 ? stream.bits_per_coded_sample : kUsualBitCount;
    header.bmiHeader.biCompression = stream.codec_id == AV_CODEC_ID_RAWVIDEO ? stream.codec_tag : RiffTagOf(stream);
    // A compression of 0 would declare a coded stream to be plain RGB, so the first field of the
    // subtype stands in. Raw video keeps its tag even if that is 0.
    if (header.bmiHeader.biCompression == BI_RGB && stream.codec_id != AV_CODEC_ID_RAWVIDEO)
        header.bmiHeader.biCompression = type.subtype.Data1;

    if (stream.codec_id == AV_CODEC_ID_MPEG1VIDEO) {
        MPEG1VIDEOINFO info{};
        info.hdr = WithSharedFields<VIDEOINFOHEADER>(header);
        info.cbSequenceHeader = stream.extradata_size;
        // The head stops where the sequence header starts, so the extra data that Write appends
        // lands exactly where BlockOf looks for it.
        const auto head = BytesOf(info, offsetof(MPEG1VIDEOINFO, bSequenceHeader));
        FormatTrailer::Write(type, FORMAT_MPEGVideo, head, stream, frameRate);
    } else if (stream.codec_id == AV_CODEC_ID_MPEG2VIDEO) {
        MPEG2VIDEOINFO info{};
        info.hdr = header;
        info.cbSequenceHeader = stream.extradata_size;
        const auto head = BytesOf(info, offsetof(MPEG2VIDEOINFO, dwSequenceHeader));
        FormatTrailer::Write(type, FORMAT_MPEG2Video, head, stream, frameRate);
    } else {
        // By convention biSize covers codec data behind the header. The trailer is not counted, so
        // a reader that goes by biSize stops before it.
        header.bmiHeader.biSize += stream.extradata_size;
        FormatTrailer::Write(type, FORMAT_VideoInfo2, BytesOf(header), stream, frameRate);
    }
    return type;
}

CMediaType VideoType(const AVCodecParameters& stream, AVRational frameRate)
{
    const RawFormat* format = FindRawFormat(&RawFormat::pixels, AVPixelFormat(stream.format));
    // A coded stream can have a listed pixel format too, so the codec must be checked as well. Raw
    // video in an unlisted format is written as a coded type.
    const bool isRaw = format && stream.codec_id == AV_CODEC_ID_RAWVIDEO;
    return isRaw ? RawVideoType(stream, *format, frameRate) : CodedVideoType(stream, frameRate);
}

bool ReadVideoType(const CMediaType& type, AVCodecParameters& stream)
{
    const std::optional<VideoBlock> block = BlockOf(type);
    if (!block)
        return false;
    const BITMAPINFOHEADER& bitmap = block->header.bmiHeader;
    stream.codec_type = AVMEDIA_TYPE_VIDEO;
    stream.width = bitmap.biWidth;
    // Negative heights mark top-down pictures. Widening first lets even the lowest 32-bit value be
    // negated; it is then clipped to the largest int.
    stream.height = av_clipl_int32(std::abs(int64_t{bitmap.biHeight}));
    // Refuses zero and excessive sizes before the steps below calculate with them.
    if (av_image_check_size(stream.width, stream.height, 0, nullptr) < 0)
        return false;

    if (const auto trailer = FormatTrailer::Read(type))
        trailer->ApplyTo(stream, type);
    else
        ReadForeignCodec(type, *block, stream);
    // Comes after the trailer, because it replaces the codec, tag and extra data for raw pictures.
    // It also gives a codec to types whose subtype ReadForeignCodec did not know.
    if (const RawFormat* format = FindRawFormat(&RawFormat::subtype, type.subtype)) {
        if (!HasRawLayout(*format, bitmap, stream))
            return false;
        ReadRawFormat(*format, bitmap, stream);
    }
    ReadShape(block->header, stream);
    return true;
}

bool IsRawVideoSubtype(REFGUID subtype)
{
    return FindRawFormat(&RawFormat::subtype, subtype) != nullptr;
}

int64_t FrameTimeIn(const CMediaType& type)
{
    const std::optional<VideoBlock> block = BlockOf(type);
    // A negative time is treated like a missing one.
    return block ? std::max<int64_t>(block->header.AvgTimePerFrame, 0) : 0;
}

int64_t FrameTimeOf(AVRational frameRate)
{
    // Rounds to the nearest unit: 25/1 gives 400000 and 30000/1001 gives 333667. FrameRateOf
    // compares this result with the header's time, so writing and comparing must round alike.
    return frameRate.num > 0 && frameRate.den > 0 ? av_rescale(kUnitsPerSecond, frameRate.den, frameRate.num) : 0;
}
