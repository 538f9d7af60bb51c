// A stream as FFmpeg describes it and as a DirectShow media type does.
//
// What the standard format blocks have no field for (colour, speaker layout, padding, exact fractions ...) follows
// them as a trailer that other makers' filters do not look at. Where someone has changed a standard field, that holds.
#pragma once

#include "filters/av/Handles.h"
#include "platform/filterbase/MediaType.h"

/// The type of a video, audio or DVD subpicture stream. `frameRate` is 0 where it is unknown or makes no sense.
///
/// - AV_CODEC_ID_RAWVIDEO in YUV420P, YUYV422, BGR0 (or BGRA), BGR24, UYVY422 or NV12 is YV12, YUY2, RGB32, RGB24, UYVY
///   or NV12 with a VIDEOINFOHEADER2, whatever its codec tag. Its bytes are laid out as DirectShow has it: V before U
///   in YV12, RGB from the bottom up in rows of whole 32-bit words.
/// - Little-endian PCM is MEDIASUBTYPE_PCM or MEDIASUBTYPE_IEEE_FLOAT without a trailer; up to 16 bits and two
///   channels it has a bare WAVEFORMATEX.
/// - An interlaced `field_order` sets the interlace flags. An unknown or square pixel shape gives the picture aspect
///   width:height, not reduced.
CMediaType ToMediaType(const AVCodecParameters& stream, AVRational frameRate = {0, 1});

/// The same for packets as a container holds them: raw video, and PCM beyond 16 bits or two channels, get a subtype
/// that only a decoder takes.
CMediaType ToStoredMediaType(const AVCodecParameters& stream, AVRational frameRate = {0, 1});

/// The way back, also for the types of other makers' filters. Null for a type that is malformed or of no known codec.
/// For raw video and PCM `format` is set, and a decoder opened with the result understands the type's bytes.
CodecParametersPtr ToCodecParameters(const CMediaType& type);

/// AV_CODEC_ID_NONE where ToCodecParameters gives null.
AVCodecID CodecOf(const CMediaType& type);

/// 0 where the type has none.
AVRational FrameRateOf(const CMediaType& type);

/// The fraction that a rate in floating point stands for: 29.97 is 30000/1001.
AVRational ToFrameRate(double framesPerSecond);

/// Whether the subtype is one of the raw video or PCM subtypes of ToMediaType, whose units may travel as frames.
bool IsRaw(const CMediaType& type);
