#include "filters/encoders/Encoding.h"

#include <cstring>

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
