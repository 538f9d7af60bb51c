#include "filters/sources/AvInput.h"

#include <algorithm>

namespace {

constexpr int kBufferBytes = 64 << 10;
constexpr int64_t kMostBytesExamined = 32 << 20;
constexpr int64_t kWavePacketBytes = 16 << 10;
constexpr int kMostFailuresInPlace = 1000;

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

/// FFmpeg can work out missing presentation times only where one picture at most is held back, and where a packet
/// holds one picture. DivX and XviD in AVI often pack a B-frame behind the P-frame before it and leave a placeholder
/// in the next chunk, and FFmpeg then gives two pictures one time; the decoder times them by their chunks instead.
bool CannotBeTimed(const AVStream* stream, bool isAvi)
{
    const AVCodecID codec = stream->codecpar->codec_id;
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC || (isAvi && codec == AV_CODEC_ID_MPEG4);
}

} // namespace

AvInput::AvInput(ByteSource& bytes, const std::atomic<bool>* cancelled) : m_bytes(bytes), m_cancelled(cancelled)
{
    auto* buffer = Allocated(static_cast<uint8_t*>(av_malloc(kBufferBytes)));
    m_io.reset(avio_alloc_context(buffer, kBufferBytes, 0, this, ReadBytes, nullptr, SeekBytes));
    if (!m_io) {
        av_free(buffer);
        throw std::bad_alloc();
    }
}

HRESULT AvInput::Open(const char* format)
{
    Dictionary options;
    // Playlists open their entries past io_open, through demuxers of their own that inherit this list.
    options.Set("protocol_whitelist", "none");
    options.Set("probesize", kMostBytesExamined);
    options.Set("max_size", kWavePacketBytes);

    AVFormatContext* context = Allocated(avformat_alloc_context());
    context->pb = m_io.get();
    context->io_open = RefuseToOpen;
    const AVInputFormat* demuxer = format ? av_find_input_format(format) : nullptr;
    const int result = avformat_open_input(&context, "", demuxer, options.Address());
    m_context.reset(context);
    return Explain(result);
}

HRESULT AvInput::ExamineStreams()
{
    RETURN_IF_FAILED(Explain(avformat_find_stream_info(m_context.get(), nullptr)));
    if (std::ranges::none_of(Streams(),
                             [this](const AVStream* stream) { return CannotBeTimed(stream, IsFormat("avi")); }))
        m_context->flags |= AVFMT_FLAG_GENPTS;
    return S_OK;
}

HRESULT AvInput::Read(PacketPtr& packet)
{
    packet = NewPacket();
    for (int failures = 0; failures < kMostFailuresInPlace;) {
        const int64_t position = avio_tell(m_io.get());
        const int result = av_read_frame(m_context.get(), packet.get());
        if (result >= 0 || FAILED(m_failure))
            return Explain(result);
        if (result == AVERROR_EOF || avio_feof(m_io.get())) {
            packet.reset();
            return m_failure;
        }
        failures += avio_tell(m_io.get()) <= position;
    }
    return VFW_E_INVALID_FILE_FORMAT;
}

bool AvInput::Seek(int stream, int64_t timestamp)
{
    if (size_t(stream) >= Streams().size())
        return false;
    const int64_t target = av_rescale_q(timestamp, kReferenceTimeBase, Streams()[stream]->time_base);
    return av_seek_frame(m_context.get(), stream, target, AVSEEK_FLAG_BACKWARD) >= 0;
}

HRESULT AvInput::Explain(int result) const
{
    // Demuxers tend to take a failed read for the end of the file. What they cannot allocate, a damaged size asked for.
    RETURN_IF_FAILED(m_failure);
    return result < 0 ? VFW_E_INVALID_FILE_FORMAT : S_OK;
}

void AvInput::FreeIo(AVIOContext** io)
{
    av_freep(&(*io)->buffer);
    avio_context_free(io);
}

int AvInput::ReadBytes(void* self, uint8_t* data, int size) noexcept
{
    auto& input = *static_cast<AvInput*>(self);
    const std::span<BYTE> part = input.m_bytes.Clip(input.m_position, {data, size_t(size)});
    if (part.empty())
        return AVERROR_EOF;
    if (SUCCEEDED(input.m_failure))
        input.m_failure = input.Fill(part);
    return FAILED(input.m_failure) ? AVERROR(EIO) : int(part.size());
}

HRESULT AvInput::Fill(std::span<BYTE> buffer) noexcept
try {
    RETURN_HR_IF(VFW_E_WRONG_STATE, m_cancelled && *m_cancelled);
    return m_bytes.Read(std::exchange(m_position, m_position + std::ssize(buffer)), buffer);
}
CATCH_RETURN()

int64_t AvInput::SeekBytes(void* self, int64_t offset, int whence) noexcept
{
    auto& input = *static_cast<AvInput*>(self);
    if (whence == AVSEEK_SIZE)
        return input.m_bytes.Size();
    return whence == SEEK_SET && offset >= 0 ? input.m_position = offset : AVERROR(EINVAL);
}
