/*
 * Carries codec parameters through a media type by appending them to its format block, which
 * becomes the standard head, the extra data and then the trailer. Write builds that block, Read
 * finds the trailer from the end and checks it, and ApplyTo restores the fields and the extra
 * data. ApplyTo relies on the checks of Read, so it must get the same media type.
 */
#include "filters/av/FormatTrailer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr GUID kSignature = "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3FC1}"_guid;

// Media types are compared byte by byte.
static_assert(std::has_unique_object_representations_v<FormatTrailer>);

/// The one list of what is copied as it is, in either direction.
template <class Trailer, class Stream, class Copy>
void PairFields(Trailer& trailer, Stream& stream, Copy copy)
{
    // The trailer's field comes first in both directions, and the callback decides which side is
    // written. A field added here is therefore both saved and restored.
    copy(trailer.bitRate, stream.bit_rate);
    copy(trailer.pixelAspect, stream.sample_aspect_ratio);
    copy(trailer.codec, stream.codec_id);
    copy(trailer.codecTag, stream.codec_tag);
    copy(trailer.format, stream.format);
    copy(trailer.bitsPerCodedSample, stream.bits_per_coded_sample);
    copy(trailer.bitsPerRawSample, stream.bits_per_raw_sample);
    copy(trailer.profile, stream.profile);
    copy(trailer.level, stream.level);
    copy(trailer.fieldOrder, stream.field_order);
    copy(trailer.colorRange, stream.color_range);
    copy(trailer.colorPrimaries, stream.color_primaries);
    copy(trailer.colorTransfer, stream.color_trc);
    copy(trailer.colorSpace, stream.color_space);
    copy(trailer.chromaLocation, stream.chroma_location);
    copy(trailer.videoDelay, stream.video_delay);
    copy(trailer.blockAlign, stream.block_align);
    copy(trailer.frameSize, stream.frame_size);
    copy(trailer.initialPadding, stream.initial_padding);
    copy(trailer.trailingPadding, stream.trailing_padding);
    copy(trailer.seekPreroll, stream.seek_preroll);
}

} // namespace

void FormatTrailer::Write(CMediaType& type, REFGUID format, std::span<const BYTE> head, const AVCodecParameters& stream,
                          AVRational frameRate)
{
    // Zeroed, so that fields not set below have a fixed value when types are compared.
    FormatTrailer trailer{};
    PairFields(trailer, stream, [](auto& ours, const auto& theirs) { ours = theirs; });
    trailer.speakers = stream.ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? stream.ch_layout.u.mask : 0;
    trailer.frameRate = frameRate;
    trailer.extraDataSize = stream.extradata_size;
    // Lets Read notice a subtype that was changed later, when the trailer no longer describes the
    // type. The subtype must therefore be set before Write is called.
    trailer.subtype = type.subtype;
    trailer.signature = kSignature;

    std::vector<BYTE> tail(stream.extradata_size + sizeof trailer);
    // The inner copy returns the position after the extra data, which is where the trailer goes.
    std::ranges::copy(BytesOf(trailer), std::copy_n(stream.extradata, stream.extradata_size, tail.begin()));
    type.SetFormatBytes(format, head, tail);
}

std::optional<FormatTrailer> FormatTrailer::Read(const CMediaType& type)
{
    FormatTrailer trailer;
    if (type.cbFormat < sizeof trailer)
        return std::nullopt;
    // Copied out, since after extra data of odd length the trailer may be misaligned.
    std::memcpy(&trailer, type.FormatBytes().last(sizeof trailer).data(), sizeof trailer);
    // The subtraction cannot wrap, because shorter blocks were turned away above.
    const bool isValid = trailer.signature == kSignature && trailer.subtype == type.subtype &&
                         trailer.extraDataSize <= type.cbFormat - sizeof trailer;
    return isValid ? std::optional(trailer) : std::nullopt;
}

void FormatTrailer::ApplyTo(AVCodecParameters& stream, const CMediaType& type) const
{
    PairFields(*this, stream, [](const auto& ours, auto& theirs) { theirs = ours; });
    // With 2 bytes of extra data this takes the trailer and the 2 bytes before it, then drops the
    // trailer.
    SetExtraData(stream, type.FormatBytes().last(extraDataSize + sizeof *this).first(extraDataSize));
}

void SetExtraData(AVCodecParameters& stream, std::span<const BYTE> bytes)
{
    // The old data is freed first, so the bytes passed in must not be the stream's own.
    av_freep(&stream.extradata);
    stream.extradata_size = 0;
    if (bytes.empty())
        return;
    // Decoders may read past the end, so libavcodec demands zeroed padding. It is not counted in
    // the size.
    stream.extradata = Allocated(static_cast<uint8_t*>(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE)));
    stream.extradata_size = int(bytes.size());
    std::ranges::copy(bytes, stream.extradata);
}
