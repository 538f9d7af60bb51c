// Which media subtype stands for which codec.
#pragma once

#include "filters/av/Handles.h"
#include "platform/DirectShow.h"

/// The well-known subtype of a compressed stream, else the one made from its RIFF tag, else the private one.
GUID SubtypeOf(const AVCodecParameters& stream);

/// A subtype that no other maker's filter knows.
GUID PrivateSubtypeOf(AVCodecID codec);

/// AV_CODEC_ID_NONE for an unknown subtype.
AVCodecID CodecOfSubtype(AVMediaType kind, REFGUID subtype);

/// The four-character code or format tag that an AVI file would hold; 0 without one.
uint32_t RiffTagOf(const AVCodecParameters& stream);
