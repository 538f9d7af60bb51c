/*
 * Turns the settings of sound encoders into an EncoderSetup that names an FFmpeg codec with its
 * bitrate, options and channel limit. The setters only check and store values; nothing reaches a
 * codec until Setup runs. CEncoder calls Setup both to describe the output type and to open the
 * codec, so it works from the stored settings and the input alone and changes neither.
 */
#include "filters/encoders/AudioEncoders.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSurroundChannels = 6;
constexpr int kLowestMpeg1SampleRate = 32000;

constexpr int kMpeg1Layer2Kilobits[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int kMpeg2Layer2Kilobits[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
/// What the qualities of variable-bitrate MP3, from 0 on, come to for music in stereo.
constexpr int kLayer3QualityKilobits[] = {245, 225, 190, 175, 165, 130, 115, 100, 85, 65};

// A tie goes to the entry that comes first: 120 is as far from 112 as from 128 and becomes 112.
// The result points into the caller's table, so that subtraction gives its index. The table must
// not be empty.
const int* Nearest(std::span<const int> values, int wanted)
{
    return &*std::ranges::min_element(values, {}, [&](int value) { return std::abs(value - wanted); });
}

} // namespace

STDMETHODIMP CMpegAudioEncoder::SetVersion(MpegAudioVersion version)
{
    // Checked but not kept, as the input's sample rate picks the table in Setup.
    return version >= MpegAudioVersion::Mpeg1 && version <= MpegAudioVersion::Mpeg25 ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CMpegAudioEncoder::SetLayer(MpegAudioLayer layer)
{
    return StoreBetween(m_layer, layer, MpegAudioLayer::Layer2, MpegAudioLayer::Layer3);
}

STDMETHODIMP CMpegAudioEncoder::SetChannelMode(MpegAudioChannelMode mode)
{
    return StoreBetween(m_channelMode, mode, MpegAudioChannelMode::Stereo, MpegAudioChannelMode::Mono);
}

STDMETHODIMP CMpegAudioEncoder::SetBitrate(LONG kilobitsPerSecond)
{
    // The range spans both Layer II tables, 8 to 384; Setup narrows it once it has the sample
    // rate.
    return StoreBetween(m_kilobitsPerSecond, kilobitsPerSecond, std::ranges::min(kMpeg2Layer2Kilobits),
                        std::ranges::max(kMpeg1Layer2Kilobits));
}

STDMETHODIMP CMpegAudioEncoder::SetRateMode(MpegAudioRateMode mode)
{
    return StoreBetween(m_rateMode, mode, MpegAudioRateMode::Constant, MpegAudioRateMode::Variable);
}

EncoderSetup CMpegAudioEncoder::Setup(const RawStream& input) const
{
    // At 24,000 Hz a wish for 384 becomes 160, the most in the lower table; at 44,100 Hz it stays
    // 384.
    const auto& layer2Kilobits =
        input.format.sample_rate < kLowestMpeg1SampleRate ? kMpeg2Layer2Kilobits : kMpeg1Layer2Kilobits;
    EncoderSetup setup = m_layer == MpegAudioLayer::Layer3
                             ? Layer3Setup(input)
                             : EncoderSetup{"mp2", *Nearest(layer2Kilobits, m_kilobitsPerSecond) * kBitsPerKilobit};
    setup.maxChannels = m_channelMode == MpegAudioChannelMode::Mono ? 1 : 2;
    return setup;
}

EncoderSetup CMpegAudioEncoder::Layer3Setup(const RawStream& input) const
{
    EncoderSetup setup{"libmp3lame", m_kilobitsPerSecond * kBitsPerKilobit};
    setup.options.Set("joint_stereo", m_channelMode == MpegAudioChannelMode::JointStereo);
    setup.options.Set("abr", m_rateMode == MpegAudioRateMode::Average);
    if (m_rateMode == MpegAudioRateMode::Variable) {
        // The table is for stereo, so a mono bitrate is doubled before the lookup: 128 finds 130
        // at index 5 in stereo but, as 256, 245 at index 0 in mono. UseQuality then clears the
        // bitrate given above.
        const int asStereo = m_kilobitsPerSecond * (input.format.ch_layout.nb_channels == 1 ? 2 : 1);
        setup.UseQuality(double(Nearest(kLayer3QualityKilobits, asStereo) - kLayer3QualityKilobits));
    }
    return setup;
}

STDMETHODIMP CAacEncoder::SetBitrate(LONG bitsPerSecond)
{
    return bitsPerSecond > 0 ? Store(m_rate, {bitsPerSecond, false}) : E_INVALIDARG;
}

// The codec's own quality mode sounds worse than its average bitrate, so a quality stands for a bitrate.
STDMETHODIMP CAacEncoder::SetQuality(LONG quality)
{
    constexpr LONG kBest = 100;
    constexpr LONG kLeastBitrate = 16'000;
    constexpr LONG kBitratePerStep = 1'120;
    RETURN_HR_IF(E_INVALIDARG, quality < 1 || quality > kBest);
    // Each channel gets from 17,120 bit/s at 1 to 128,000 at 100; a quality of 50 in stereo comes
    // to 2 * 72,000 = 144,000.
    return Store(m_rate, {kLeastBitrate + quality * kBitratePerStep, true});
}

EncoderSetup CAacEncoder::Setup(const RawStream& input) const
{
    // Channels beyond the sixth are not encoded, so they must not raise the bitrate: eight at
    // quality 100 come to 6 * 128,000 = 768,000.
    const int64_t channels = std::min(input.format.ch_layout.nb_channels, kSurroundChannels);
    return {.codec = "aac",
            .bitrate = m_rate.bitsPerSecond * (m_rate.isPerChannel ? channels : 1),
            .maxChannels = kSurroundChannels};
}

STDMETHODIMP CVorbisEncoder::SetRate(LONG minimum, LONG nominal, LONG maximum, LONG quality)
{
    return quality > kBestVorbisQuality ? E_INVALIDARG : Store(m_rate, {minimum, nominal, maximum, quality});
}

EncoderSetup CVorbisEncoder::Setup(const RawStream&) const
{
    constexpr double kBestOfCodec = 10;
    EncoderSetup setup{
        .codec = "libvorbis", .bitrate = std::max<LONG>(m_rate.nominal, 0), .maxChannels = kSurroundChannels};
    // A nominal rate without bounds is a constant one; the codec would take it for no more than a hint.
    const bool isConstant = m_rate.nominal > 0 && m_rate.minimum <= 0 && m_rate.maximum <= 0;
    setup.options.Set("minrate", isConstant ? m_rate.nominal : std::max<LONG>(m_rate.minimum, 0));
    setup.options.Set("maxrate", isConstant ? m_rate.nominal : std::max<LONG>(m_rate.maximum, 0));
    // A quality wins over the nominal rate, since UseQuality sets the bitrate to 0.
    if (m_rate.quality >= 0)
        setup.UseQuality(kBestOfCodec * m_rate.quality / kBestVorbisQuality);
    return setup;
}

STDMETHODIMP CAdpcmEncoder::SetOutputFormat(AdpcmFormat format)
{
    return format == AdpcmFormat::Ima || format == AdpcmFormat::G726 ? Store(m_format, format) : E_INVALIDARG;
}

EncoderSetup CAdpcmEncoder::Setup(const RawStream&) const
{
    return m_format == AdpcmFormat::Ima ? EncoderSetup{"adpcm_ima_wav"}
                                        : EncoderSetup{.codec = "g726", .bitrate = 32'000, .maxChannels = 1};
}

EncoderSetup CAmrEncoder::Setup(const RawStream&) const
{
    return {.codec = "libopencore_amrnb", .bitrate = 12'200, .maxChannels = 1};
}

EncoderSetup CFlacEncoder::Setup(const RawStream&) const
{
    return {.codec = "flac", .maxChannels = kSurroundChannels};
}

/// First the type that tells a sink's byte rate, then the standard one for the other muxers.
MediaTypes CFlacEncoder::OutputTypes()
{
    const MediaTypes standard = CEncoder::OutputTypes();
    // The list is empty when DescribeOutput finds no such codec, and front() would then be
    // undefined.
    if (standard.empty())
        return {};

    CMediaType own = standard.front();
    WAVEFORMATEX& format = *own.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx);
    // The rate is that of 16-bit PCM, whatever the sound compresses to: 44,100 Hz in stereo gives
    // 176,400 bytes/s.
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nChannels * DWORD(sizeof(int16_t));
    own.formattype = FORMAT_ZAR9FLAC;
    return {own, standard.front()};
}
