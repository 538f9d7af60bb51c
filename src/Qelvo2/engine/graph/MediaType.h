#pragma once

#include "platform/filterbase/MediaType.h"

#include <cstdint>
#include <limits>

/// A media type with its own format block, and the questions that the engine asks of one. Views point into the block
/// until the type changes; they are null when the block is of another kind or too short.
class CQVMediaType : public CMediaType {
public:
    static constexpr int64_t kNoFrameTime = std::numeric_limits<int64_t>::min();

    CQVMediaType() = default;
    /// Copying throws std::bad_alloc.
    CQVMediaType(const AM_MEDIA_TYPE& source) : CMediaType(source) {}

    HRESULT Set(const AM_MEDIA_TYPE* source);
    void Reset() { *this = CQVMediaType(); }

    /// For calls that take a type or null: null while the type has no major type.
    const AM_MEDIA_TYPE* OrNull() const { return majortype == GUID_NULL ? nullptr : this; }

    bool IsAudio() const { return majortype == MEDIATYPE_Audio; }
    bool IsVideo() const { return majortype == MEDIATYPE_Video; }

    const WAVEFORMATEX* GetWaveFormatEx() const;
    const VIDEOINFOHEADER* GetVideoInfoHeader() const;
    const VIDEOINFOHEADER2* GetVideoInfoHeader2() const;
    const MPEG1VIDEOINFO* GetMpeg1VideoInfo() const;
    const MPEG2VIDEOINFO* GetMpeg2VideoInfo() const;
    const BITMAPINFOHEADER* GetBitmapInfoHeader() const;

    /// kNoFrameTime without a video format.
    int64_t GetAvgTimePerFrame() const;
    /// -1.0 when unknown.
    double GetFrameRate() const;
    /// The picture aspect, else the bitmap's size; -1 without a video format.
    int32_t GetAspectX() const;
    int32_t GetAspectY() const;
    uint32_t GetInterlaceFlags() const;

    /// The codec's own bytes behind the format structure; null and 0 when there are none.
    const BYTE* GetExtraData() const;
    uint32_t GetExtraDataSize() const;

    /// FormatAs for a structure of which only the first bytes need be there.
    template <class Structure>
    const Structure* FormatStartAs(REFGUID formatType, size_t bytes) const
    {
        return formattype == formatType && cbFormat >= bytes ? reinterpret_cast<const Structure*>(pbFormat) : nullptr;
    }
};
