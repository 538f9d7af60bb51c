// What a pin carries, reduced to fixed structures. Each function zeroes its result first.
#pragma once

#include "platform/DirectShow.h"

#include <cstddef>
#include <cstdint>

/// The major type of Vorbis streams, which counts as audio beside MEDIATYPE_Audio.
inline constexpr GUID kVorbisMajorType = "{60891713-C24F-4767-B6C9-6CA05B3338FC}"_guid;

struct SourceVideoStreamInfo {
    uint32_t size;
    uint8_t reserved1[516];
    int32_t width;
    int32_t height;
    uint32_t planes;
    uint32_t bitsPerPixel;
    uint32_t compression;
    uint32_t reserved2;
    double duration; ///< Seconds.
    uint64_t reserved3;
    double frameRate; ///< 0 when unknown.
    uint32_t aspectX;
    uint32_t aspectY;
    uint32_t streamIndex;
    uint32_t reserved4;
};
static_assert(sizeof(SourceVideoStreamInfo) == 584 && offsetof(SourceVideoStreamInfo, width) == 520 &&
              offsetof(SourceVideoStreamInfo, duration) == 544 && offsetof(SourceVideoStreamInfo, frameRate) == 560 &&
              offsetof(SourceVideoStreamInfo, streamIndex) == 576);

struct SourceAudioStreamInfo {
    uint32_t size;
    uint8_t reserved1[516];
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t bytesPerSecond;
    uint32_t bitsPerSample;
    double duration; ///< Seconds.
    uint32_t streamIndex;
    uint32_t reserved2;
};
static_assert(sizeof(SourceAudioStreamInfo) == 552 && offsetof(SourceAudioStreamInfo, formatTag) == 520 &&
              offsetof(SourceAudioStreamInfo, duration) == 536 && offsetof(SourceAudioStreamInfo, streamIndex) == 544);

/// The connection's format, else the most telling one that an output pin offers. S_FALSE when that is no video format.
HRESULT GetPinVideoFormat(IPin* pin, VIDEOINFOHEADER2& header);
/// The first audio format on offer. Without one the result is still S_OK.
HRESULT GetPinWaveFormat(IPin* pin, WAVEFORMATEX& format);

// Duration and stream index are left to the caller.
HRESULT GetVideoStreamInfo(IPin* pin, SourceVideoStreamInfo& info);
HRESULT GetAudioStreamInfo(IPin* pin, SourceAudioStreamInfo& info);

enum class DvKind : int32_t { None, Interleaved, Video };

/// Looks at the first type on offer; S_FALSE when that is not DV.
HRESULT GetPinDVFormat(IPin* pin, DvKind& kind, DVINFO& info);
