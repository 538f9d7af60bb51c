/*
 * Reads the format block of a media type through typed views and derives frame time, aspect and
 * extra bytes from them. The two MPEG structures each begin with one of the two video headers, so
 * PlainHeaderOf and ExtendedHeaderOf reduce four video formats to two cases. The other getters ask
 * these helpers or the typed getters in turn, and a null view means that the next kind is tried.
 */
#include "Qelvo2/engine/graph/MediaType.h"

#include "platform/support/Result.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace {

// The MPEG structures end in a sequence header that may be empty.
constexpr size_t kMpeg1FixedBytes = offsetof(MPEG1VIDEOINFO, bSequenceHeader);
constexpr size_t kMpeg2FixedBytes = offsetof(MPEG2VIDEOINFO, dwSequenceHeader);

const VIDEOINFOHEADER* PlainHeaderOf(const CQVMediaType& type)
{
    const MPEG1VIDEOINFO* const mpeg = type.GetMpeg1VideoInfo();
    return mpeg ? &mpeg->hdr : type.GetVideoInfoHeader();
}

const VIDEOINFOHEADER2* ExtendedHeaderOf(const CQVMediaType& type)
{
    const MPEG2VIDEOINFO* const mpeg = type.GetMpeg2VideoInfo();
    return mpeg ? &mpeg->hdr : type.GetVideoInfoHeader2();
}

// Finds one axis of the aspect. With an extended header that says 16 by 9 and a bitmap of 720 by
// 576, the X axis gives 16; were dwPictAspectRatioX 0, it would give 720. A plain header has no
// aspect fields and goes straight to the bitmap.
int32_t AspectOf(const CQVMediaType& type, DWORD VIDEOINFOHEADER2::*aspect, LONG BITMAPINFOHEADER::*size)
{
    if (const VIDEOINFOHEADER2* header = ExtendedHeaderOf(type); header && header->*aspect != 0)
        return int32_t(header->*aspect);
    const BITMAPINFOHEADER* const bitmap = type.GetBitmapInfoHeader();
    return bitmap ? bitmap->*size : -1;
}

std::span<const BYTE> ExtraDataOf(const CQVMediaType& type)
{
    // A structure's own count is believed only as far as the block goes.
    const auto behind = [&](size_t offset, size_t declared = SIZE_MAX) {
        // The subtraction cannot wrap, because each caller first gets a view that proves the block
        // reaches the offset. Example: a 30-byte block starts with the 18 bytes of WAVEFORMATEX
        // and declares 22 more, so the span is min(22, 12) = 12 bytes.
        return std::span<const BYTE>(type.pbFormat + offset, std::min<size_t>(declared, type.cbFormat - offset));
    };
    if (const WAVEFORMATEX* wave = type.GetWaveFormatEx())
        return behind(sizeof(WAVEFORMATEX), wave->wFormatTag == WAVE_FORMAT_EXTENSIBLE ? 0 : wave->cbSize);
    // No count is read for the two plain video headers: whatever follows them is extra data. A
    // 100-byte block behind an 88-byte VIDEOINFOHEADER leaves 12.
    if (type.GetVideoInfoHeader())
        return behind(sizeof(VIDEOINFOHEADER));
    if (type.GetVideoInfoHeader2())
        return behind(sizeof(VIDEOINFOHEADER2));
    if (const MPEG1VIDEOINFO* mpeg = type.GetMpeg1VideoInfo())
        return behind(kMpeg1FixedBytes, mpeg->cbSequenceHeader);
    if (const MPEG2VIDEOINFO* mpeg = type.GetMpeg2VideoInfo())
        return behind(kMpeg2FixedBytes, mpeg->cbSequenceHeader);
    return {};
}

} // namespace

HRESULT CQVMediaType::Set(const AM_MEDIA_TYPE* source)
try {
    RETURN_IF_NULL(source);
    // Copying from itself is skipped. Otherwise the copy is built as a temporary first, so if that
    // throws, this type is unchanged.
    if (source != this)
        *this = CQVMediaType(*source);
    return S_OK;
}
CATCH_RETURN()

const WAVEFORMATEX* CQVMediaType::GetWaveFormatEx() const
{
    return IsAudio() ? FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx) : nullptr;
}

const VIDEOINFOHEADER* CQVMediaType::GetVideoInfoHeader() const
{
    return IsVideo() ? FormatAs<VIDEOINFOHEADER>(FORMAT_VideoInfo) : nullptr;
}

const VIDEOINFOHEADER2* CQVMediaType::GetVideoInfoHeader2() const
{
    return IsVideo() ? FormatAs<VIDEOINFOHEADER2>(FORMAT_VideoInfo2) : nullptr;
}

const MPEG1VIDEOINFO* CQVMediaType::GetMpeg1VideoInfo() const
{
    // Only the format type and length decide here; unlike the plain video views, this one does not
    // ask for a video major type.
    return FormatStartAs<MPEG1VIDEOINFO>(FORMAT_MPEGVideo, kMpeg1FixedBytes);
}

const MPEG2VIDEOINFO* CQVMediaType::GetMpeg2VideoInfo() const
{
    return FormatStartAs<MPEG2VIDEOINFO>(FORMAT_MPEG2Video, kMpeg2FixedBytes);
}

const BITMAPINFOHEADER* CQVMediaType::GetBitmapInfoHeader() const
{
    if (const VIDEOINFOHEADER* header = PlainHeaderOf(*this))
        return &header->bmiHeader;
    const VIDEOINFOHEADER2* const header = ExtendedHeaderOf(*this);
    return header ? &header->bmiHeader : nullptr;
}

int64_t CQVMediaType::GetAvgTimePerFrame() const
{
    if (const VIDEOINFOHEADER* header = PlainHeaderOf(*this))
        return header->AvgTimePerFrame;
    const VIDEOINFOHEADER2* const header = ExtendedHeaderOf(*this);
    return header ? header->AvgTimePerFrame : kNoFrameTime;
}

double CQVMediaType::GetFrameRate() const
{
    const int64_t frameTime = GetAvgTimePerFrame();
    // Frame times count 100 ns units, so 400000 gives 25.0. The test catches both a time of 0 and
    // kNoFrameTime, which is negative.
    return frameTime > 0 ? double(kUnitsPerSecond) / double(frameTime) : -1.0;
}

int32_t CQVMediaType::GetAspectX() const
{
    return AspectOf(*this, &VIDEOINFOHEADER2::dwPictAspectRatioX, &BITMAPINFOHEADER::biWidth);
}

int32_t CQVMediaType::GetAspectY() const
{
    return AspectOf(*this, &VIDEOINFOHEADER2::dwPictAspectRatioY, &BITMAPINFOHEADER::biHeight);
}

uint32_t CQVMediaType::GetInterlaceFlags() const
{
    const VIDEOINFOHEADER2* const header = ExtendedHeaderOf(*this);
    return header ? header->dwInterlaceFlags : 0;
}

const BYTE* CQVMediaType::GetExtraData() const
{
    const auto bytes = ExtraDataOf(*this);
    // An empty span may still point at the end of the block, so its size is tested and not its
    // pointer.
    return bytes.empty() ? nullptr : bytes.data();
}

uint32_t CQVMediaType::GetExtraDataSize() const
{
    return uint32_t(ExtraDataOf(*this).size());
}
