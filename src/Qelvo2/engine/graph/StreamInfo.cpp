/*
 * Describes the video, audio or DV stream of a pin in flat structures. For video, one type is
 * chosen, its header is widened to VIDEOINFOHEADER2, and the stream information is copied from
 * that. For audio, the first readable type is reduced to a WAVEFORMATEX. The public functions
 * clear their outputs before anything can fail, so S_FALSE or an error does not leave old values
 * behind.
 */
#include "Qelvo2/engine/graph/StreamInfo.h"

#include "Qelvo2/engine/graph/Pins.h"

#include <algorithm>
#include <optional>

namespace {

// In 100 ns units this is 10 microseconds, or 100,000 frames a second; frame times up to here give
// no frame rate.
constexpr int64_t kLongestMeaninglessFrameTime = 100;

// Five characters each: the four of the code and the terminating zero. Upper and lower case are
// different codes, hence both DVSD and dvsd.
constexpr char kDvCodes[][5] = {"DVCS", "DVSD", "dvsd", "dvhd", "dv25", "dv50", "dvh1"};

constexpr WORD kVorbisFormatTag = 0x674F;
constexpr WORD kVorbisDefaultBits = 16;
constexpr GUID kVorbisFormat = "{6BDDFA7E-9F22-46A9-AB5E-884EFF294D9F}"_guid;
constexpr GUID kVorbisFormatWithBits = "{B36E107F-A938-4387-93C7-55E966757473}"_guid;

#pragma pack(push, 1)
// Packed, the block takes 10 bytes, with bitsPerSample at offset 8. With default alignment it
// would take 12, and a 10-byte block would be too short for the full view.
struct VorbisBlock {
    uint16_t channels;
    uint16_t unused;
    uint32_t samplesPerSecond;
    uint16_t bitsPerSample; ///< Only in kVorbisFormatWithBits.
};
#pragma pack(pop)

bool HasPictureAspect(const CQVMediaType& type)
{
    return type.formattype == FORMAT_VideoInfo2 || type.formattype == FORMAT_MPEG2Video;
}

HRESULT ChooseVideoType(IPin& pin, CQVMediaType& type)
{
    // The type in use wins over the offered ones. If it cannot be read, an output pin falls back
    // to what it offers, and an input pin gives S_FALSE.
    RETURN_HR_IF(S_OK, IsPinConnected(&pin) && SUCCEEDED(pin.ConnectionMediaType(type.Put())));
    RETURN_HR_IF(S_FALSE, DirectionOf(pin) != PINDIR_OUTPUT);
    const MediaTypeList offered = MediaTypesOf(&pin);
    RETURN_HR_IF(E_FAIL, offered.empty());
    // Prefers the first type whose format has aspect fields, even if it is not the pin's first. A
    // pin offering FORMAT_VideoInfo and then FORMAT_VideoInfo2 gives the second.
    const auto telling = std::ranges::find_if(offered, HasPictureAspect);
    type = telling != offered.end() ? *telling : offered.front();
    return S_OK;
}

/// The header, be it the whole block or the start of an MPEG structure.
template <class Header, class Mpeg>
const Header* ViewHeader(const CQVMediaType& type, REFGUID format, REFGUID mpegFormat)
{
    // Only the format type selects the view; the major type plays no part.
    const Mpeg* const mpeg = type.FormatAs<Mpeg>(mpegFormat);
    return mpeg ? &mpeg->hdr : type.FormatAs<Header>(format);
}

void SetAspect(VIDEOINFOHEADER2& header, LONG x, LONG y)
{
    header.dwPictAspectRatioX = x;
    header.dwPictAspectRatioY = y;
}

void Extend(const VIDEOINFOHEADER& plain, VIDEOINFOHEADER2& header)
{
    // Only the fields that both headers have are copied. The rest, such as the interlace flags,
    // stay as the caller cleared them.
    header.rcSource = plain.rcSource;
    header.rcTarget = plain.rcTarget;
    header.dwBitRate = plain.dwBitRate;
    header.dwBitErrorRate = plain.dwBitErrorRate;
    header.AvgTimePerFrame = plain.AvgTimePerFrame;
    header.bmiHeader = plain.bmiHeader;

    const RECT bitmap{0, 0, plain.bmiHeader.biWidth, plain.bmiHeader.biHeight};
    // The first shape with neither value zero gives the aspect. With an empty target and a source
    // that ends at 720, 576, the result is 720 by 576, and the bitmap is not looked at. If all
    // three fail, the aspect stays 0.
    for (const RECT& shape : {plain.rcTarget, plain.rcSource, bitmap}) {
        if (shape.right != 0 && shape.bottom != 0)
            return SetAspect(header, shape.right, shape.bottom);
    }
}

WAVEFORMATEX FromVorbis(const VorbisBlock& block, WORD bitsPerSample)
{
    // Members not named here become 0, among them nAvgBytesPerSec, so such a stream reports 0
    // bytes per second.
    return {.wFormatTag = kVorbisFormatTag,
            .nChannels = block.channels,
            .nSamplesPerSec = block.samplesPerSecond,
            .wBitsPerSample = bitsPerSample};
}

std::optional<WAVEFORMATEX> ReadWaveFormat(const CQVMediaType& type)
{
    // Copies the structure alone; the bytes that cbSize counts stay behind in the type.
    if (const auto* wave = type.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx))
        return *wave;
    // This format need only reach offset 8, so bitsPerSample may lie outside the block and must
    // not be read.
    if (const auto* block = type.FormatStartAs<VorbisBlock>(kVorbisFormat, offsetof(VorbisBlock, bitsPerSample)))
        return FromVorbis(*block, kVorbisDefaultBits);
    if (const auto* block = type.FormatAs<VorbisBlock>(kVorbisFormatWithBits))
        return FromVorbis(*block, block->bitsPerSample);
    return std::nullopt;
}

DvKind DvKindOf(const CQVMediaType& type)
{
    // Tested first, because interleaved DV is known by its major type and its subtype does not
    // matter.
    if (type.majortype == MEDIATYPE_Interleaved)
        return DvKind::Interleaved;
    const auto isSubtype = [&](const auto& code) { return type.subtype == SubtypeFromFourCC(code); };
    return type.IsVideo() && std::ranges::any_of(kDvCodes, isSubtype) ? DvKind::Video : DvKind::None;
}

} // namespace

HRESULT GetPinVideoFormat(IPin* pin, VIDEOINFOHEADER2& header)
{
    header = {};
    RETURN_IF_NULL(pin);
    CQVMediaType type;
    // S_FALSE must leave as well, since no type was chosen then; a test for failure alone would go
    // on with an empty one.
    if (const HRESULT chosen = ChooseVideoType(*pin, type); chosen != S_OK)
        return chosen;

    if (const auto* extended =
            ViewHeader<VIDEOINFOHEADER2, MPEG2VIDEOINFO>(type, FORMAT_VideoInfo2, FORMAT_MPEG2Video)) {
        header = *extended;
        // One missing value replaces both, so that the pair keeps a common scale: 16 by 0 on a 720
        // by 480 bitmap becomes 720 by 480.
        if (header.dwPictAspectRatioX == 0 || header.dwPictAspectRatioY == 0)
            SetAspect(header, header.bmiHeader.biWidth, header.bmiHeader.biHeight);
        return S_OK;
    }
    const auto* plain = ViewHeader<VIDEOINFOHEADER, MPEG1VIDEOINFO>(type, FORMAT_VideoInfo, FORMAT_MPEGVideo);
    RETURN_HR_IF(S_FALSE, !plain);
    Extend(*plain, header);
    return S_OK;
}

HRESULT GetPinWaveFormat(IPin* pin, WAVEFORMATEX& format)
{
    format = {};
    const GuidList audio = {MEDIATYPE_Audio, kVorbisMajorType};
    MediaTypeList types;
    // The list lets S_FALSE through, so a pin without an audio type ends in S_OK with a zeroed
    // format, as does one whose types cannot be read as a wave format.
    RETURN_IF_FAILED(EnumPinMediaTypes(types, pin, &audio));
    for (const CQVMediaType& type : types) {
        if (const auto found = ReadWaveFormat(type)) {
            format = *found;
            break;
        }
    }
    return S_OK;
}

HRESULT GetVideoStreamInfo(IPin* pin, SourceVideoStreamInfo& info)
{
    info = {};
    VIDEOINFOHEADER2 header;
    // S_FALSE passes here too. A pin without a video format therefore gives S_OK, with the size
    // set and the header's values all 0.
    RETURN_IF_FAILED(GetPinVideoFormat(pin, header));
    info.size = sizeof(info);
    info.width = header.bmiHeader.biWidth;
    info.height = header.bmiHeader.biHeight;
    info.planes = header.bmiHeader.biPlanes;
    info.bitsPerPixel = header.bmiHeader.biBitCount;
    info.compression = header.bmiHeader.biCompression;
    // Also keeps a zero frame time out of the division. 400000 gives 25 frames a second; at 100 or
    // less the cleared value stays.
    if (header.AvgTimePerFrame > kLongestMeaninglessFrameTime)
        info.frameRate = double(kUnitsPerSecond) / double(header.AvgTimePerFrame);
    info.aspectX = header.dwPictAspectRatioX;
    info.aspectY = header.dwPictAspectRatioY;
    return S_OK;
}

HRESULT GetAudioStreamInfo(IPin* pin, SourceAudioStreamInfo& info)
{
    info = {};
    WAVEFORMATEX format;
    RETURN_IF_FAILED(GetPinWaveFormat(pin, format));
    info.size = sizeof(info);
    info.formatTag = format.wFormatTag;
    info.channels = format.nChannels;
    info.samplesPerSecond = format.nSamplesPerSec;
    info.bytesPerSecond = format.nAvgBytesPerSec;
    info.bitsPerSample = format.wBitsPerSample;
    return S_OK;
}

HRESULT GetPinDVFormat(IPin* pin, DvKind& kind, DVINFO& info)
{
    kind = DvKind::None;
    info = {};
    MediaTypeList types;
    RETURN_IF_FAILED(EnumPinMediaTypes(types, pin));
    RETURN_HR_IF(S_FALSE, types.empty());

    // Only the first type is judged, so DV offered further down the list is not found.
    const CQVMediaType& type = types.front();
    kind = DvKindOf(type);
    RETURN_HR_IF(S_FALSE, kind == DvKind::None);
    // The block is taken only when it is exactly one DVINFO long. Otherwise info stays zeroed,
    // while the kind is still reported with S_OK.
    if (const auto* block = type.FormatAs<DVINFO>(FORMAT_DvInfo); block && type.cbFormat == sizeof(info))
        info = *block;
    return S_OK;
}
