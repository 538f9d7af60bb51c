// What a codec is to be opened with, and the stream that it will make.
#pragma once

#include "filters/av/Handles.h"
#include "filters/core/Unit.h"

#include <zar9/filters/Encoders.h>

inline constexpr int64_t kBitsPerKilobit = 1000;
inline constexpr LONG kMostBFrames = 16;
/// For UseBitrate: short enough for a clip of a few seconds to meet its bitrate.
inline constexpr double kUsualLeeway = 0.5;

struct EncoderSetup {
    const char* codec = nullptr; ///< FFmpeg's name of the encoder.
    int64_t bitrate = 0;         ///< In bit/s.
    Dictionary options = {};
    int flags = 0;    ///< AV_CODEC_FLAG_ bits.
    uint32_t tag = 0; ///< For containers that name codecs by four characters; 0 leaves it to them.

    EncoderPass pass = EncoderPass::Only;
    std::wstring statisticsFile = {};

    int keyFrameInterval = 0; ///< In frames; 0 leaves it to the codec.
    int bFrames = 0;          ///< For FFmpeg's own MPEG encoders.
    AVFieldOrder fieldOrder = AV_FIELD_PROGRESSIVE;
    bool evenSize = false;
    bool fullRange = false;
    /// For a codec that has only certain frame rates, and then no gaps between frames. Ends with 0/0.
    const AVRational* frameRates = nullptr;
    /// Of the files that the stream will be split into; 0 for none.
    int64_t sizeLimit = 0;

    int sampleRate = 0; ///< 0 keeps that of the input.
    int maxChannels = 2;

    /// How far the segment reaches, in 100 ns; no gap is filled past it.
    std::function<int64_t()> bound = [] { return kEndless; };

    /// A constant quantizer or quality, on the codec's own scale, in place of a bitrate.
    void UseQuality(double quality);
    /// For FFmpeg's own video encoders: by how many seconds' worth of bits the stream may stray from its bitrate.
    /// A first pass also gets a buffer, so `pass` is to be set before.
    void UseBitrate(int64_t bitsPerSecond, double leeway, AVRational frameRate);
};

/// An uncompressed stream.
struct RawStream {
    const AVCodecParameters& format;
    AVRational frameRate; ///< 0 where it is unknown.

    bool IsVideo() const { return format.codec_type == AVMEDIA_TYPE_VIDEO; }
};

/// All that is known of the encoded stream before the codec is open. Null when this build lacks the codec.
CodecParametersPtr DescribeOutput(const EncoderSetup& setup, const RawStream& input);

AVRational OutputFrameRate(const EncoderSetup& setup, const RawStream& input);
