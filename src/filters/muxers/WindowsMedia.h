// The codecs that muxers run themselves: the newest versions that have a free encoder.
#pragma once

#include "filters/encoders/EncoderSetup.h"

/// A bitrate or interval of 0 is chosen to suit the input.
EncoderSetup WmvSetup(const RawStream& input, int64_t bitrate, int keyFrameInterval);
/// A sample rate of 0 keeps that of the input.
EncoderSetup WmaSetup(int64_t bitrate, int sampleRate, int channels);
