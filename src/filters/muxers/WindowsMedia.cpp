/*
 * Builds encoder settings for Windows Media video and sound, putting a computed or minimum bitrate
 * where the caller's is missing or too low.
 */
#include "filters/muxers/WindowsMedia.h"

#include <algorithm>

EncoderSetup WmvSetup(const RawStream& input, int64_t bitrate, int keyFrameInterval)
{
    constexpr double kUsualBitsPerPixel = 0.3;
    EncoderSetup setup{.codec = "wmv2", .keyFrameInterval = keyFrameInterval, .evenSize = true};
    const double pixelsPerSecond = av_q2d(OutputFrameRate(setup, input)) * input.format.width * input.format.height;
    // With no bitrate given, 640x480 at 25 frames a second is 7,680,000 pixels, hence 2,304,000
    // bits a second.
    setup.UseBitrate(bitrate > 0 ? bitrate : int64_t(pixelsPerSecond * kUsualBitsPerPixel), kUsualLeeway,
                     input.frameRate);
    return setup;
}

EncoderSetup WmaSetup(int64_t bitrate, int sampleRate, int channels)
{
    // A bitrate of 0 becomes this too.
    constexpr int64_t kLeastBitrate = 24'000;
    return {.codec = "wmav2",
            .bitrate = std::max(bitrate, kLeastBitrate),
            .sampleRate = sampleRate,
            .maxChannels = std::clamp(channels, 1, 2)};
}
