#pragma once

#include "filters/av/Handles.h"
#include "platform/filterbase/MediaType.h"

#include <optional>

/// What a standard format block cannot say. It ends the block, after the codec's extra data.
struct FormatTrailer {
    /// Replaces the type's format with a standard structure, the stream's extra data and a trailer.
    static void Write(CMediaType& type, REFGUID format, std::span<const BYTE> head, const AVCodecParameters& stream,
                      AVRational frameRate);
    /// Nothing when the type has none, or has been given another subtype since.
    static std::optional<FormatTrailer> Read(const CMediaType& type);

    /// Sets what the trailer knows, the extra data included.
    void ApplyTo(AVCodecParameters& stream, const CMediaType& type) const;

    int64_t bitRate;
    uint64_t speakers;
    AVRational frameRate;
    AVRational pixelAspect;
    AVCodecID codec;
    uint32_t codecTag;
    int32_t format;
    int32_t bitsPerCodedSample;
    int32_t bitsPerRawSample;
    int32_t profile;
    int32_t level;
    AVFieldOrder fieldOrder;
    AVColorRange colorRange;
    AVColorPrimaries colorPrimaries;
    AVColorTransferCharacteristic colorTransfer;
    AVColorSpace colorSpace;
    AVChromaLocation chromaLocation;
    int32_t videoDelay;
    int32_t blockAlign;
    int32_t frameSize;
    int32_t initialPadding;
    int32_t trailingPadding;
    int32_t seekPreroll;
    uint32_t extraDataSize;
    GUID subtype;
    GUID signature;
};

void SetExtraData(AVCodecParameters& stream, std::span<const BYTE> bytes);

template <class Block>
std::span<const BYTE> BytesOf(const Block& block, size_t count = sizeof(Block))
{
    return {reinterpret_cast<const BYTE*>(&block), count};
}
