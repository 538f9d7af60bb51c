/*
 * Turns the settings of the FLV, MJPEG and MPEG-1/2 encoders into the EncoderSetup that a codec is
 * opened with. FLV settings arrive as one XML document and are interpreted only in Setup, whereas
 * the other two filters take single values that their setters check against a range. The Setup
 * methods leave the stored settings unchanged, scale kilobits to bits and pass the input's frame
 * rate on to UseBitrate.
 */
#include "filters/encoders/VideoEncoders.h"

#include "platform/support/Text.h"

#include <algorithm>

namespace {

constexpr LONG kMostKilobits = 400'000;

// The pair of zeros ends the list, as in FFmpeg's own lists of frame rates, so both kinds can be
// walked alike.
constexpr AVRational kMpeg1FrameRates[] = {
    {24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {50, 1}, {60000, 1001}, {60, 1}, {0, 0},
};

// An absent or unknown mode means a single pass.
EncoderPass PassNamed(const std::string& mode)
{
    if (mode == "twopass_abr_first_pass")
        return EncoderPass::First;
    return mode == "twopass_abr_second_pass" ? EncoderPass::Second : EncoderPass::Only;
}

const AVRational* Mpeg2FrameRates()
{
    const AVCodec* codec = avcodec_find_encoder_by_name("mpeg2video");
    return codec ? codec->supported_framerates : kMpeg1FrameRates;
}

/// Keeps the stream within what a player's buffer can even out. Equal bounds make the encoder pad the stream.
void BoundBitrate(EncoderSetup& setup, int64_t least, int64_t most)
{
    constexpr int64_t kBuffersPerSecond = 3;
    constexpr int64_t kMainLevelBitrate = 15'000'000;
    constexpr int64_t kMainLevelBuffer = 1'835'008;
    // A third of a second at the peak rate: 4,000,000 gives 1,333,333 bits. At 9,000,000 the
    // 3,000,000 are cut to 1,835,008, but above 15,000,000 the cap no longer applies, so
    // 18,000,000 gives 6,000,000.
    const int64_t buffer = most / kBuffersPerSecond;
    setup.options.Set("minrate", least);
    setup.options.Set("maxrate", most);
    setup.options.Set("bufsize", most <= kMainLevelBitrate ? std::min(buffer, kMainLevelBuffer) : buffer);
}

} // namespace

STDMETHODIMP CFlvEncoder::SetSettings(const WCHAR* document)
try {
    RETURN_IF_NULL(document);
    const AutoLock lock(Lock());
    return m_settings.Read(Narrow(document), "ZAR9x2FLVEncoderDoc");
}
// Narrowing and parsing allocate memory, and an exception must not cross the COM boundary.
CATCH_RETURN()

EncoderSetup CFlvEncoder::Setup(const RawStream& input) const
{
    constexpr int kDefaultKilobits = 500;
    const int kilobits = m_settings.Integer("iBitrate");
    const double variance = m_settings.Number("dBitrateVariance");

    EncoderSetup setup{.codec = "flv", .pass = PassNamed(m_settings.Text("sEncodingMode"))};
    setup.statisticsFile = Widen(m_settings.Text("sTempFileName"));
    setup.keyFrameInterval = m_settings.Integer("iMaxGOPInterval");
    // A missing, zero or negative bitrate becomes 500 kilobits, and such a variance becomes a
    // factor of 1.
    setup.UseBitrate((kilobits > 0 ? kilobits : kDefaultKilobits) * kBitsPerKilobit,
                     kUsualLeeway * (variance > 0 ? variance : 1), input.frameRate);
    // Without a positive maximum no bounds are set at all. A missing minimum reads as 0, which
    // leaves the rate free downwards.
    if (const int most = m_settings.Integer("iVBVMaxBitrate"); most > 0)
        BoundBitrate(setup, m_settings.Integer("iVBVMinBitrate") * kBitsPerKilobit, most * kBitsPerKilobit);
    return setup;
}

STDMETHODIMP CMjpegEncoder::SetBitrate(LONG kilobitsPerSecond)
{
    return StoreBetween(m_kilobitsPerSecond, kilobitsPerSecond, 1, kMostKilobits);
}

EncoderSetup CMjpegEncoder::Setup(const RawStream& input) const
{
    // JPEG pictures use the full range of sample values, not the narrower one of video.
    EncoderSetup setup{.codec = "mjpeg", .fullRange = true};
    setup.UseBitrate(m_kilobitsPerSecond * kBitsPerKilobit, kUsualLeeway, input.frameRate);
    return setup;
}

STDMETHODIMP CMpegVideoEncoder::SetVersion(MpegVideoVersion version)
{
    return StoreBetween(m_version, version, MpegVideoVersion::Mpeg1, MpegVideoVersion::Mpeg2);
}

STDMETHODIMP CMpegVideoEncoder::SetBitrate(LONG kilobitsPerSecond)
{
    return StoreBetween(m_kilobitsPerSecond, kilobitsPerSecond, 1, kMostKilobits);
}

STDMETHODIMP CMpegVideoEncoder::SetReferenceDistance(LONG frames)
{
    // The distance from one reference frame to the next is one more than the B-frames between
    // them, so 1 means none.
    return StoreBetween(m_referenceDistance, frames, 1, kMostBFrames + 1);
}

STDMETHODIMP CMpegVideoEncoder::SetKeyFrameInterval(LONG frames)
{
    return StoreBetween(m_keyFrameInterval, frames, 1, INT32_MAX);
}

STDMETHODIMP CMpegVideoEncoder::SetRateMode(MpegVideoRateMode mode)
{
    return StoreBetween(m_rateMode, mode, MpegVideoRateMode::Constant, MpegVideoRateMode::Average);
}

// The codec chooses the main profile, and the lowest level from the main one up that holds the picture.
EncoderSetup CMpegVideoEncoder::Setup(const RawStream& input) const
{
    constexpr int64_t kDiscPeakBitrate = 9'000'000;
    const bool isMpeg1 = m_version == MpegVideoVersion::Mpeg1;
    EncoderSetup setup{.codec = isMpeg1 ? "mpeg1video" : "mpeg2video"};
    // Having a list also makes VideoEncoding repeat the previous frame on ticks that would stay
    // empty.
    setup.frameRates = isMpeg1 ? kMpeg1FrameRates : Mpeg2FrameRates();
    setup.keyFrameInterval = m_keyFrameInterval;
    setup.bFrames = m_referenceDistance - 1;

    const bool isVariable = m_rateMode == MpegVideoRateMode::Variable;
    setup.UseBitrate(m_kilobitsPerSecond * kBitsPerKilobit, kUsualLeeway * (isVariable ? 2 : 1), input.frameRate);
    // The bounds derive from setup.bitrate, so this has to follow UseBitrate. Constant mode makes
    // both equal. The other modes allow a peak of at least 9,000,000: a rate of 4,000,000 gets
    // that, and only above 8,000,000 does the extra eighth count, as when 16,000,000 gives
    // 18,000,000.
    if (m_rateMode == MpegVideoRateMode::Constant)
        BoundBitrate(setup, setup.bitrate, setup.bitrate);
    else
        BoundBitrate(setup, 0, std::max(kDiscPeakBitrate, setup.bitrate * 9 / 8));
    return setup;
}
