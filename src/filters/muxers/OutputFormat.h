// What sets the kinds of output file apart.
#pragma once

#include "filters/av/Handles.h"

#include <span>

extern "C" {
#include <libavformat/avformat.h>
}

/// The most that a container adds to its streams.
struct Overhead {
    int percent = 0;
    int perPacket = 0;
    int perSecond = 0;
    int paddedRate = 0; ///< In bytes per second, for a container that fills itself up to a fixed rate.

    /// The most that a file with this content can come to.
    int64_t FileSize(int64_t bytes, int64_t packets, double seconds) const;
};

enum class FormatFamily {
    Plain,
    Avi,  ///< Has no timestamps. Names codecs by four characters and has the headers before each key frame.
    Asf,  ///< Like AVI, but with timestamps.
    Mpeg, ///< Has no place for codec headers but the stream.
    MpegAudio,
};

struct OutputFormat {
    const char* muxer; ///< FFmpeg's name of the muxer.
    FormatFamily family = FormatFamily::Plain;
    const char* options = "";
    std::span<const AVCodecID> codecs = {}; ///< Empty where the muxer knows.
    Overhead overhead = {};

    bool Holds(AVCodecID codec) const;
};

namespace output_format {

extern const OutputFormat kAvi, kAsf, kFlv;
extern const OutputFormat kMp4, kMp4WithHints, kMp4WithAmr, k3gpp, k3gpp2, kPsp, kPspWithOtherStreams;
extern const OutputFormat kMpeg1, kMpeg2, kVcd, kSvcd, kMvcd, kDvd, kTransportStream;
extern const OutputFormat kMpegAudio, kOgg, kWma, kWave, kFlac;

} // namespace output_format
