/*
 * Translates between FFmpeg's stream parameters and DirectShow media types by handing each kind of
 * stream to its own writer or reader. DVD subpictures are handled here, and so is the choice of an
 * exact frame rate. Reading ends in one check that turns a rejected type or an unknown codec into
 * null.
 */
#include "filters/av/MediaTypes.h"

#include "filters/av/CodecSubtypes.h"
#include "filters/av/FormatBlocks.h"
#include "filters/av/FormatTrailer.h"

#include <cmath>

namespace {

/// A format block that is only extra data and the trailer.
constexpr GUID kSubpictureFormat = "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3FC2}"_guid;

CMediaType SubpictureType(const AVCodecParameters& stream)
{
    CMediaType type(MEDIATYPE_Video, SubtypeOf(stream));
    type.bFixedSizeSamples = FALSE;
    FormatTrailer::Write(type, kSubpictureFormat, {}, stream, {0, 1});
    return type;
}

bool ReadSubpictureType(const CMediaType& type, AVCodecParameters& stream)
{
    // These defaults come first, so that a type without a trailer still names its codec and a
    // trailer can add to them.
    stream.codec_type = AVMEDIA_TYPE_SUBTITLE;
    stream.codec_id = AV_CODEC_ID_DVD_SUBTITLE;
    if (const auto trailer = FormatTrailer::Read(type))
        trailer->ApplyTo(stream, type);
    return true;
}

} // namespace

CMediaType ToMediaType(const AVCodecParameters& stream, AVRational frameRate)
{
    switch (stream.codec_type) {
    case AVMEDIA_TYPE_VIDEO: return VideoType(stream, frameRate);
    case AVMEDIA_TYPE_AUDIO: return AudioType(stream);
    default: return SubpictureType(stream);
    }
}

CMediaType ToStoredMediaType(const AVCodecParameters& stream, AVRational frameRate)
{
    if (stream.codec_type == AVMEDIA_TYPE_VIDEO)
        return CodedVideoType(stream, frameRate);
    if (stream.codec_type == AVMEDIA_TYPE_AUDIO && !IsPlainPcm(stream))
        return CodedAudioType(stream);
    // The frame rate can be dropped here: video has already returned, and neither plain PCM nor
    // subpictures use one.
    return ToMediaType(stream);
}

CodecParametersPtr ToCodecParameters(const CMediaType& type)
{
    CodecParametersPtr stream = NewCodecParameters();
    // The subtype is tested before the major type because SubpictureType writes MEDIATYPE_Video.
    // ReadVideoType would refuse its format block.
    const bool isRead = type.subtype == MEDIASUBTYPE_DVD_SUBPICTURE ? ReadSubpictureType(type, *stream)
                        : type.majortype == MEDIATYPE_Video         ? ReadVideoType(type, *stream)
                        : type.majortype == MEDIATYPE_Audio         ? ReadAudioType(type, *stream)
                                                                    : false;
    return isRead && stream->codec_id != AV_CODEC_ID_NONE ? std::move(stream) : nullptr;
}

AVCodecID CodecOf(const CMediaType& type)
{
    const CodecParametersPtr stream = ToCodecParameters(type);
    return stream ? stream->codec_id : AV_CODEC_ID_NONE;
}

AVRational FrameRateOf(const CMediaType& type)
{
    const int64_t frameTime = FrameTimeIn(type);
    if (frameTime == 0)
        return {0, 1};
    const auto trailer = FormatTrailer::Read(type);
    // The header's time is rounded, the trailer's fraction is exact. 30000/1001 gives 333667 and
    // is used while the header says so; if the header has been changed to 400000, the rate becomes
    // 25.
    const bool trailerAgrees = trailer && FrameTimeOf(trailer->frameRate) == frameTime;
    return trailerAgrees ? trailer->frameRate : ToFrameRate(double(kUnitsPerSecond) / double(frameTime));
}

AVRational ToFrameRate(double framesPerSecond)
{
    constexpr double kTolerance = 5e-5;
    constexpr int kLargestTerm = 65535; // The most that MPEG-4 can write.
    // Written as a negation so that NaN is turned away too.
    if (!(framesPerSecond > 0 && framesPerSecond < kLargestTerm))
        return {0, 1};

    const int whole = int(std::lround(framesPerSecond));
    // For 29.97, 30/1 is off by 0.001 and fails, while 30000/1001 is off by about 0.000001 and is
    // taken. The two candidates lie some twenty tolerances apart, so they cannot both match.
    for (const AVRational usual : {AVRational{whole, 1}, AVRational{whole * 1000, 1001}}) {
        if (std::abs(av_q2d(usual) / framesPerSecond - 1) < kTolerance)
            return usual;
    }
    // Other rates get the nearest fraction: 12.5 becomes 25/2.
    return av_d2q(framesPerSecond, kLargestTerm);
}

bool IsRaw(const CMediaType& type)
{
    return type.majortype == MEDIATYPE_Audio ? IsPcmSubtype(type.subtype)
                                             : type.majortype == MEDIATYPE_Video && IsRawVideoSubtype(type.subtype);
}
