// A graph from a clip through encoders into a muxer, configured as the writers do it.
#pragma once

#include "filters/TestGraph.h"

#include <zar9/filters/Encoders.h>
#include <zar9/filters/Muxers.h>

#include <functional>

/// A filter's class, and what is done to the filter once it is in the graph.
struct Recipe {
    CLSID clsid;
    std::function<void(const Filter&)> configure = [](const Filter&) {};
};

namespace recipe {

/// In place of an encoder: the stream as the clip has it, decoded, or not at all.
extern const Recipe kCopied, kDecoded, kLeftOut;
extern const Recipe kAmr, kFlac, kFlvMuxer, kTestRenderer;

Mpeg4EncoderRecord Mpeg4Record(LONG kilobits, LONG bFrames = 0);
Recipe Mpeg4(Mpeg4EncoderRecord record);
Recipe Mpeg4(LONG kilobits = 2000, LONG bFrames = 0);
/// `members` are further elements of the document, made with Member.
Recipe Avc(LONG kilobits = 1000, const std::string& members = "");
std::string Member(const std::string& name, const std::string& value);
Recipe Flv(LONG kilobits = 2000, const std::string& mode = "onepass_abr", const std::wstring& statistics = L"",
           int maxKeyFrameInterval = 50, double variance = 0.75);
Recipe Mjpeg(LONG kilobits = 6000);
Recipe Mpeg(int version, LONG kilobits = 2000, MpegVideoRateMode mode = MpegVideoRateMode::Constant,
            LONG keyFrameInterval = 15, LONG referenceDistance = 3);

Recipe MpegAudio(int layer, LONG kilobits = 128, MpegAudioRateMode mode = MpegAudioRateMode::Constant,
                 MpegAudioChannelMode channels = MpegAudioChannelMode::JointStereo);
Recipe Aac(LONG kilobits = 128);
/// From 1 to 100.
Recipe AacQuality(LONG quality);
Recipe Vorbis(LONG minimum = -1, LONG nominal = 128'000, LONG maximum = -1, LONG quality = -1);
Recipe Adpcm(AdpcmFormat format);

Recipe Avi(int64_t limit = 0);
Recipe Mp4(Mp4Mode mode = Mp4Mode::Mp4, int64_t limit = 0);
Recipe MpegMuxer(MpegMuxerMode mode, int64_t limit = 0);
Recipe Asf(int64_t limit = 0);
/// The ASF muxer, set up to encode.
Recipe Wmv(LONG kilobits = 2000, int64_t limit = 0);
Recipe AudioWriter(REFGUID format);

} // namespace recipe

class Conversion {
public:
    Conversion(const std::wstring& clip, const Recipe& muxerRecipe, const std::wstring& path);

    /// Connects the clip's first stream of each kind to the muxer.
    HRESULT Connect(const Recipe& video, const Recipe& audio);
    /// The pin that the muxer would be given; null for a stream that is left out.
    Pin Encode(REFGUID kind, const Recipe& encoder);
    /// Runs the video into the test renderer, with the muxer out of the graph, and then connects it to the muxer.
    void RunFirstPass(const Recipe& first, const Recipe& second);

    TestGraph graph;
    Filter splitter;
    Filter muxer;
};

/// Connects and runs.
HRESULT Convert(const std::wstring& clip, const Recipe& video, const Recipe& audio, const Recipe& muxer,
                const std::wstring& path);

/// Moving, grainy pictures and noise, which need all the bits that they are given.
std::wstring MakeBusyClip(const std::wstring& path, int seconds);

/// The size of each packet of the first stream of a kind, "v" or "a".
std::vector<int> PacketSizes(const std::wstring& path, const std::string& kind);
