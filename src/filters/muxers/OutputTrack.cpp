/*
 * Fits one stream to one output file: its codec tag, its time base, the place of its codec headers
 * and the times of its packets. Open sets up the muxer's stream and, if needed, a bitstream
 * filter. Prepare then takes each packet in turn through placement (for AVI sound), the filter and
 * Retime, so packets must come in decoding order. The start, the largest packet and the
 * long-packet flag gathered on the way are what AviFacts reports.
 */
#include "filters/muxers/OutputTrack.h"

#include <algorithm>
#include <array>

namespace {

/// Whether H.264 or H.265 is in the form of MP4 files, with lengths in place of start codes.
bool HasLengthPrefixes(const AVCodecParameters& format)
{
    // The configuration record of MP4 files begins with version 1, whereas headers with start
    // codes begin with a 0 byte.
    const bool canHave = format.codec_id == AV_CODEC_ID_H264 || format.codec_id == AV_CODEC_ID_HEVC;
    return canHave && format.extradata_size > 0 && format.extradata[0] == 1;
}

bool IsReadable(uint32_t tag)
{
    // True for a tag such as XVID; a small number such as 1 has zero bytes and fails.
    return std::ranges::all_of(std::array{0, 8, 16, 24}, [&](int shift) { return uint8_t(tag >> shift) >= ' '; });
}

/// 0 leaves the choice to the muxer.
uint32_t ChooseTag(const AVOutputFormat& muxer, FormatFamily family, const AVCodecParameters& format)
{
    if (format.codec_type != AVMEDIA_TYPE_VIDEO || (family != FormatFamily::Avi && family != FormatFamily::Asf))
        return 0;
    if (format.codec_id == AV_CODEC_ID_H264 && HasLengthPrefixes(format))
        return MKTAG('a', 'v', 'c', '1');
    // The stream's own tag survives if the muxer's table gives it to the same codec, or does not
    // know it and it is readable. A tag that the table gives to another codec is dropped.
    const AVCodecID named = av_codec_get_id(muxer.codec_tag, format.codec_tag);
    return named == format.codec_id || (named == AV_CODEC_ID_NONE && IsReadable(format.codec_tag)) ? format.codec_tag
                                                                                                   : 0;
}

/// The bitstream filter that puts the codec's headers before each key frame; null where none is needed.
const char* ChooseFilter(FormatFamily family, const OutputStream& stream)
{
    const AVCodecParameters& format = *stream.format;
    // H.264 copied into AVI therefore passes unfiltered, while the same stream in an MPEG
    // container gets its headers and start codes into the packets.
    const bool inStream = family == FormatFamily::Mpeg || (family != FormatFamily::Plain && stream.isEncodedHere);
    if (!inStream || format.extradata_size == 0)
        return nullptr;
    if (HasLengthPrefixes(format))
        return format.codec_id == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb";
    return format.codec_id == AV_CODEC_ID_H264 || format.codec_id == AV_CODEC_ID_MPEG4 ? "dump_extra" : nullptr;
}

} // namespace

HRESULT OutputTrack::Open(AVFormatContext& muxer, FormatFamily family, const OutputStream& stream, int64_t origin)
{
    constexpr AVRational kUsualFrameTime = {1, 25};
    m_origin = origin;
    m_isUntimed = family == FormatFamily::Avi && !stream.IsVideo();
    m_stream = Allocated(avformat_new_stream(&muxer, nullptr));

    AVCodecParameters& format = *m_stream->codecpar;
    RETURN_IF_AV_FAILED(avcodec_parameters_copy(&format, stream.format.get()));
    format.codec_tag = ChooseTag(*muxer.oformat, family, format);
    if (stream.IsVideo()) {
        // One tick is one frame: 30000/1001 frames a second give a time base of 1001/30000. An
        // unknown rate counts as 25.
        m_stream->time_base = stream.frameRate.num > 0 ? av_inv_q(stream.frameRate) : kUsualFrameTime;
        m_stream->avg_frame_rate = stream.frameRate;
        m_stream->sample_aspect_ratio = format.sample_aspect_ratio;
    } else {
        m_stream->time_base = {1, format.sample_rate};
        // With a block size, muxers would take these frames for a run of bytes at a constant rate.
        if (format.codec_id == AV_CODEC_ID_MP3 || format.codec_id == AV_CODEC_ID_MP2 ||
            format.codec_id == AV_CODEC_ID_AC3)
            format.block_align = 0;
    }

    const char* filter = ChooseFilter(family, stream);
    return filter ? OpenFilter(filter) : S_OK;
}

HRESULT OutputTrack::OpenFilter(const char* name)
{
    const AVBitStreamFilter* kind = av_bsf_get_by_name(name);
    RETURN_HR_IF(E_NOTIMPL, !kind);
    AVBSFContext* filter = nullptr;
    RETURN_IF_AV_FAILED(av_bsf_alloc(kind, &filter));
    // Owned from here on, so that a failure below frees it.
    m_filter.reset(filter);
    RETURN_IF_AV_FAILED(avcodec_parameters_copy(filter->par_in, m_stream->codecpar));
    RETURN_IF_AV_FAILED(av_bsf_init(filter));
    // The filter's output parameters exist only after av_bsf_init. The muxer has to describe the
    // packets as they leave the filter, not as they enter it.
    return ResultFromAv(avcodec_parameters_copy(m_stream->codecpar, filter->par_out));
}

HRESULT OutputTrack::Prepare(AVPacket& packet)
{
    // The size is tested first, so that an empty packet never sets the start of the stream.
    RETURN_HR_IF(S_FALSE, m_isUntimed && (packet.size == 0 || !PlaceUntimed(packet)));
    if (m_filter) {
        // An empty packet would tell the filter that the stream has ended, and it would take no
        // more after that.
        RETURN_HR_IF(S_FALSE, packet.size == 0);
        RETURN_IF_AV_FAILED(av_bsf_send_packet(m_filter.get(), &packet));
        const int filtered = av_bsf_receive_packet(m_filter.get(), &packet);
        // Data that the filter cannot parse costs this one packet; other errors are passed on as
        // failures.
        RETURN_HR_IF(S_FALSE, filtered == AVERROR_INVALIDDATA);
        RETURN_IF_AV_FAILED(filtered);
    }
    Retime(packet);
    return S_OK;
}

/// Such a stream can start late, but not early: what precedes the origin, mostly the codec's lead-in, delays all the
/// rest. Where that would be noticed it is left out.
bool OutputTrack::PlaceUntimed(const AVPacket& packet)
{
    constexpr int64_t kUnnoticedDelay = kReferenceTimeBase.den / 25;
    if (m_start)
        return true;
    const int64_t start = packet.dts - m_origin;
    // The limit is 400,000 units, or 40 ms. A packet at -1,000,000 lasting 240,000 is left out, as
    // its middle lies before the origin. One at -500,000 lasting 1,200,000 is kept, as its middle
    // is at 100,000.
    if (start < -kUnnoticedDelay && start + packet.duration / 2 < 0)
        return false;
    m_start = start;
    // The first packet kept becomes the stream's 0; its distance from the file's origin survives
    // only in m_start.
    m_origin = packet.dts;
    return true;
}

void OutputTrack::Retime(AVPacket& packet)
{
    packet.pts = av_sat_sub64(packet.pts, m_origin);
    packet.dts = av_sat_sub64(packet.dts, m_origin);
    // Read from the stream for each packet, because a muxer may replace the time base from Open
    // when it writes its header.
    av_packet_rescale_ts(&packet, kReferenceTimeBase, m_stream->time_base);
    // Rounding to ticks can make two times equal, but dts has to rise: 5, 5 becomes 5, 6. A pts
    // below its dts is raised to it.
    packet.dts = std::max(packet.dts, m_nextDts);
    packet.pts = std::max(packet.pts, packet.dts);
    m_nextDts = packet.dts + 1;
    m_largestPacket = std::max(m_largestPacket, packet.size);
    m_hasLongPackets |= packet.duration > 1;
}
