/*
 * Picks the container for each muxer's mode and the encoder for raw input. The choices rest on
 * settings stored beforehand through the COM methods: the mode, the hint tracks and the ASF
 * profile. Where EncodingFor returns nullopt, no encoder is asked for.
 */
#include "filters/muxers/VideoMuxers.h"

#include "filters/muxers/WindowsMedia.h"

#include <algorithm>

const OutputFormat& CMp4Muxer::ChooseFormat(const std::vector<AVCodecID>& codecs) const
{
    using namespace output_format;
    const bool hasAmr = std::ranges::count(codecs, AV_CODEC_ID_AMR_NB) > 0;
    // Two streams of the same type, or a single one, do not count.
    const bool hasOneOfEach = codecs.size() == 2 && avcodec_get_type(codecs[0]) != avcodec_get_type(codecs[1]);
    switch (m_mode) {
    // AMR goes before hint tracks: with both, the file is written without hints.
    case Mp4Mode::Mp4: return hasAmr ? kMp4WithAmr : m_hasHintTracks ? kMp4WithHints : kMp4;
    case Mp4Mode::Psp: return hasOneOfEach ? kPsp : kPspWithOtherStreams;
    case Mp4Mode::ThreeGpp2: return k3gpp2;
    default: return k3gpp;
    }
}

STDMETHODIMP CMpegMuxer::SetMode(MpegMuxerMode mode)
{
    return StoreBetween(m_mode, mode, MpegMuxerMode::Mpeg1, MpegMuxerMode::TransportStream);
}

const OutputFormat& CMpegMuxer::ChooseFormat(const std::vector<AVCodecID>&) const
{
    using namespace output_format;
    // Indexed by the distance from Mpeg1, so the order must follow that of the enumeration, whose
    // ends SetMode uses as bounds.
    static constexpr const OutputFormat* kByMode[] = {&kMpeg1, &kVcd, &kMpeg2,          &kSvcd,
                                                      &kMvcd,  &kDvd, &kTransportStream};
    return *kByMode[LONG(m_mode) - LONG(MpegMuxerMode::Mpeg1)];
}

/// A program stream holds PCM with the high byte first.
std::optional<EncoderSetup> CMpegMuxer::EncodingFor(const RawStream& input, size_t) const
{
    return input.IsVideo() ? std::nullopt : std::optional(EncoderSetup{"pcm_s16be"});
}

STDMETHODIMP CAsfMuxer::GetStreamCount(ULONG* count)
{
    const AutoLock lock(Lock());
    return Answer(count, ULONG(m_profile.video.size() + m_profile.audio.size()));
}

STDMETHODIMP CAsfMuxer::Interrupt()
{
    RefuseInput();
    return S_OK;
}

std::optional<EncoderSetup> CAsfMuxer::EncodingFor(const RawStream& input, size_t ordinal) const
{
    if (input.IsVideo()) {
        // Video beyond the records gets a value-initialised one, so WmvSetup is called either way.
        // Sound without a record, or with encode unset, gets no encoder.
        const AsfVideoRecord record = ordinal < m_profile.video.size() ? m_profile.video[ordinal] : AsfVideoRecord{};
        return WmvSetup(input, record.bitrate, record.keyFrameInterval);
    }
    if (ordinal >= m_profile.audio.size() || !m_profile.audio[ordinal].encode)
        return std::nullopt;
    const AsfAudioFormat& format = m_profile.audio[ordinal].format;
    // The record counts bytes and the encoder bits: 16,000 bytes a second become 128,000 bits.
    return WmaSetup(int64_t(format.bytesPerSecond) * CHAR_BIT, int(format.samplesPerSecond), format.channels);
}
