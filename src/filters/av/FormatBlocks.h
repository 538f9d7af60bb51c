// The video and the audio half of MediaTypes.h.
#pragma once

#include "filters/av/Handles.h"
#include "platform/filterbase/MediaType.h"

CMediaType CodedVideoType(const AVCodecParameters& stream, AVRational frameRate);
/// Like CodedVideoType for a stream that has no raw subtype.
CMediaType VideoType(const AVCodecParameters& stream, AVRational frameRate);
bool ReadVideoType(const CMediaType& type, AVCodecParameters& stream);
bool IsRawVideoSubtype(REFGUID subtype);
/// In 100 ns; 0 when the type has none.
int64_t FrameTimeIn(const CMediaType& type);
int64_t FrameTimeOf(AVRational frameRate);

CMediaType CodedAudioType(const AVCodecParameters& stream);
/// Like CodedAudioType for a stream that is not little-endian PCM.
CMediaType AudioType(const AVCodecParameters& stream);
bool ReadAudioType(const CMediaType& type, AVCodecParameters& stream);
bool IsPcmSubtype(REFGUID subtype);
/// Whether a bare WAVEFORMATEX describes it: 8 or 16 bits, one or two channels.
bool IsPlainPcm(const AVCodecParameters& stream);
