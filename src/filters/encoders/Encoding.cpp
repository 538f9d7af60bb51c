#include "filters/encoders/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

/// A number that follows `key` in a record of statistics; 0 where there is none.
double Field(std::string_view record, std::string_view key)
{
    const size_t at = record.find(key);
    return at == std::string_view::npos ? 0 : std::strtod(record.data() + at + key.size(), nullptr);
}

/// Whether a second pass of one of FFmpeg's own video encoders can meet its bitrate at the coarsest quantizer, by the
/// first pass's statistics, with some room to spare. FFmpeg 5.1 refuses a pass that cannot and then frees its rate
/// control twice, so such a pass must not be opened at all. Statistics of other encoders have their own form.
bool CanMeetTheBitrate(const std::string& statistics, const AVCodecContext& context, int64_t bitrate)
{
    constexpr double kRoom = 0.8;
    if (statistics.find(" itex:") == std::string::npos || bitrate <= 0 || context.qmax <= 0)
        return true;
    const double coarsest = double(context.qmax) * FF_QP2LAMBDA;
    double bits = 0;
    size_t frames = context.max_b_frames;
    for (size_t begin = 0, end; (end = statistics.find(';', begin)) != std::string::npos; begin = end + 1, ++frames) {
        const std::string_view record(statistics.data() + begin, end - begin);
        const double texture = Field(record, " itex:") + Field(record, " ptex:") + 1;
        bits += texture * Field(record, " q:") / coarsest + Field(record, " mv:") + Field(record, " misc:");
    }
    return bits <= kRoom * double(bitrate) * double(frames) * av_q2d(context.time_base);
}

} // namespace

CodecContextPtr Encoding::NewContext(const EncoderSetup& setup, const AVCodecParameters& stream)
{
    CodecContextPtr context = NewCodecContext(avcodec_find_encoder_by_name(setup.codec));
    if (avcodec_parameters_to_context(context.get(), &stream) < 0)
        throw std::bad_alloc();
    // Some codecs imitate the habits of other encoders when they see their tag.
    context->codec_tag = 0;
    // The muxer repeats the headers in the stream where its container wants that.
    context->flags |= setup.flags | AV_CODEC_FLAG_GLOBAL_HEADER;
    return context;
}

HRESULT Encoding::OpenCodec(const EncoderSetup& setup, CodecContextPtr context)
{
    if (setup.pass == EncoderPass::First)
        context->flags |= AV_CODEC_FLAG_PASS1;
    if (setup.pass == EncoderPass::Second) {
        RETURN_IF_FAILED(ReadStatistics(setup.statisticsFile));
        RETURN_HR_IF(VFW_E_INVALIDMEDIATYPE, !CanMeetTheBitrate(m_statistics, *context, setup.bitrate));
        context->flags |= AV_CODEC_FLAG_PASS2;
        context->stats_in = m_statistics.data();
    }

    Dictionary options = setup.options;
    RETURN_HR_IF(VFW_E_INVALIDMEDIATYPE, avcodec_open2(context.get(), nullptr, options.Address()) < 0);
    m_context = std::move(context);
    m_tag = setup.tag;

    // A codec without stats_out writes the file itself.
    const bool writesStatistics = setup.pass == EncoderPass::First && m_context->stats_out;
    return writesStatistics ? m_statisticsFile.Open(setup.statisticsFile, GENERIC_WRITE, CREATE_ALWAYS) : S_OK;
}

CodecParametersPtr Encoding::Headers()
{
    CodecParametersPtr stream = NewCodecParameters();
    if (avcodec_parameters_from_context(stream.get(), m_context.get()) < 0)
        throw std::bad_alloc();
    stream->codec_tag = m_tag;
    // Codecs with blocks of one size do not work out their bitrate.
    if (stream->bit_rate == 0 && stream->block_align > 0 && stream->frame_size > 0)
        stream->bit_rate = av_rescale(int64_t(stream->block_align) * CHAR_BIT, stream->sample_rate, stream->frame_size);
    return stream;
}

HRESULT Encoding::Encode(const AVFrame* frame, const UnitSink& emit)
{
    RETURN_IF_AV_FAILED(avcodec_send_frame(m_context.get(), frame));
    for (;;) {
        PacketPtr packet = NewPacket();
        const int received = avcodec_receive_packet(m_context.get(), packet.get());
        RETURN_HR_IF(S_OK, received == AVERROR(EAGAIN));
        RETURN_HR_IF(m_statisticsFile.Close(), received == AVERROR_EOF);
        RETURN_IF_AV_FAILED(received);
        RETURN_IF_FAILED(WriteStatistics());

        if (m_context->codec_type == AVMEDIA_TYPE_VIDEO)
            packet->duration = 1;
        av_packet_rescale_ts(packet.get(), m_context->time_base, kReferenceTimeBase);
        RETURN_IF_FAILED(emit(std::move(packet)));
    }
}

bool Encoding::IsDiscontinuity(int64_t lead)
{
    constexpr int64_t kLongestOverlap = kUnitsPerSecond;
    constexpr int64_t kLongestGap = 600 * kUnitsPerSecond;
    return lead < -kLongestOverlap || lead > kLongestGap;
}

HRESULT Encoding::ReadStatistics(const std::wstring& path)
{
    File file;
    int64_t size = 0;
    DWORD read = 0;
    RETURN_IF_FAILED(file.Open(path));
    RETURN_IF_FAILED(file.GetSize(size));
    m_statistics.assign(DWORD(size), '\0');
    return file.Read(m_statistics.data(), DWORD(size), read);
}

HRESULT Encoding::WriteStatistics()
{
    const char* line = m_context->stats_out;
    return m_statisticsFile.IsOpen() ? m_statisticsFile.Write(line, DWORD(std::strlen(line))) : S_OK;
}
