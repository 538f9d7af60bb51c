#include "filters/decoders/Decoder.h"

#include "filters/av/Decoding.h"
#include "filters/av/Pictures.h"

#include <algorithm>

namespace {

/// Other makers' splitters cut these streams anywhere.
constexpr AVCodecID kByteStreamCodecs[] = {AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MP1,
                                           AV_CODEC_ID_MP2,        AV_CODEC_ID_MP3,        AV_CODEC_ID_AC3,
                                           AV_CODEC_ID_EAC3,       AV_CODEC_ID_DTS};

} // namespace

HRESULT Decoder::Open(const AVCodecParameters& stream)
{
    if (!m_input.IsFedByUnitPin() && std::ranges::count(kByteStreamCodecs, stream.codec_id))
        m_parser.reset(av_parser_init(stream.codec_id));
    m_stream = Clone(stream);
    return OpenDecoder(stream, m_codec, stream.codec_type == AVMEDIA_TYPE_VIDEO ? ShareOfCores() : 1);
}

HRESULT Decoder::SetUpAnew(std::span<const uint8_t> setup, const UnitSink& emit)
{
    RETURN_IF_FAILED(Decode(nullptr, emit));
    const CodecParametersPtr stream = Clone(*m_stream);
    av_freep(&stream->extradata);
    stream->extradata = Allocated(static_cast<uint8_t*>(av_mallocz(setup.size() + AV_INPUT_BUFFER_PADDING_SIZE)));
    std::ranges::copy(setup, stream->extradata);
    stream->extradata_size = int(setup.size());
    // The codec finds the channels in its setup.
    av_channel_layout_uninit(&stream->ch_layout);
    // A setup that the codec refuses would leave it decoding the sound after it as noise.
    RETURN_IF_FAILED(OpenDecoder(*stream, m_codec));
    m_stream = Clone(*stream);
    return S_OK;
}

HRESULT Decoder::Process(Unit unit, const UnitSink& emit)
{
    size_t size = 0;
    if (const uint8_t* setup = av_packet_get_side_data(unit.packet.get(), AV_PKT_DATA_NEW_EXTRADATA, &size))
        RETURN_IF_FAILED(SetUpAnew({setup, size}, emit));
    // An empty packet would tell the codec that the stream has ended.
    if (unit.packet->size == 0)
        return S_OK;
    if (const AVPacket& packet = *unit.packet; packet.pts != AV_NOPTS_VALUE)
        m_packetsEnd = std::max(m_packetsEnd, av_sat_add64(packet.pts, std::max<int64_t>(packet.duration, 0)));
    return m_parser ? Reframe(*unit.packet, emit) : Decode(unit.packet.get(), emit);
}

HRESULT Decoder::Finish(const UnitSink& emit)
{
    if (m_parser)
        RETURN_IF_FAILED(Reframe(*NewPacket(), emit));
    RETURN_IF_FAILED(Decode(nullptr, emit));
    return m_hasDecoded ? S_OK : m_lastDamage;
}

HRESULT Decoder::Reframe(const AVPacket& bytes, const UnitSink& emit)
{
    const PacketPtr packet = NewPacket();
    int offset = 0;
    do {
        const int64_t time = offset == 0 ? bytes.pts : AV_NOPTS_VALUE;
        offset += av_parser_parse2(m_parser.get(), m_codec.get(), &packet->data, &packet->size, bytes.data + offset,
                                   bytes.size - offset, time, AV_NOPTS_VALUE, -1);
        packet->pts = m_parser->pts;
        if (packet->size > 0)
            RETURN_IF_FAILED(Decode(packet.get(), emit));
    } while (offset < bytes.size);
    return S_OK;
}

HRESULT Decoder::Decode(const AVPacket* packet, const UnitSink& emit)
{
    // Each damaged packet that is still under way in the codec's threads is one more failure before the good frames.
    constexpr int kMaxFailures = 64;

    Tolerate(avcodec_send_packet(m_codec.get(), packet));
    for (int failures = 0; failures < kMaxFailures;) {
        FramePtr frame = NewFrame();
        const int result = avcodec_receive_frame(m_codec.get(), frame.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result < 0) {
            Tolerate(result);
            ++failures;
        } else {
            m_hasDecoded = true;
            RETURN_IF_FAILED(OnFrame(std::move(frame), emit));
        }
    }
    return S_OK;
}

void Decoder::Tolerate(int error)
{
    // That includes a failure to allocate, since a codec is asked for sizes that the stream gives.
    if (error < 0)
        m_lastDamage = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
}
