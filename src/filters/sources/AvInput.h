#pragma once

#include "filters/av/Handles.h"
#include "filters/sources/ByteSource.h"

#include <atomic>
#include <iterator>
#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
}

/// FFmpeg's demuxer on a ByteSource, which is all that it can reach: no other file and no network.
class AvInput {
public:
    /// While `cancelled` is set, reading fails with VFW_E_WRONG_STATE. A failure to read is final.
    explicit AvInput(ByteSource& bytes, const std::atomic<bool>* cancelled = nullptr);
    AvInput(const AvInput&) = delete;

    /// Without the name of a format, the content decides.
    HRESULT Open(const char* format = nullptr);
    /// Reads ahead to learn what the headers do not say.
    HRESULT ExamineStreams();

    /// Passes over damage. Empties the pointer at the end.
    HRESULT Read(PacketPtr& packet);
    /// Aims at the stream's last key frame before a timestamp in 100 ns. Some demuxers only come near it.
    bool Seek(int stream, int64_t timestamp);

    AVFormatContext& Context() const { return *m_context; }
    std::span<AVStream*> Streams() const { return {m_context->streams, m_context->nb_streams}; }
    bool IsFormat(std::string_view name) const { return name == m_context->iformat->name; }
    bool IsMpegSystem() const { return IsFormat("mpeg") || IsFormat("mpegts"); }

private:
    static void FreeIo(AVIOContext** io);
    static int ReadBytes(void* self, uint8_t* data, int size) noexcept;
    static int64_t SeekBytes(void* self, int64_t offset, int whence) noexcept;
    HRESULT Fill(std::span<BYTE> buffer) noexcept;
    HRESULT Explain(int result) const;

    ByteSource& m_bytes;
    const std::atomic<bool>* m_cancelled;
    int64_t m_position = 0;
    HRESULT m_failure = S_OK;
    AvPtr<AVIOContext, FreeIo> m_io;
    AvPtr<AVFormatContext, avformat_close_input> m_context;
};

/// The input's next packets, at most a number of them, up to its end or a failure:
/// `for (const AVPacket& packet : NextPackets(input, 500))`. Each is good until the next is read.
class NextPackets {
public:
    NextPackets(AvInput& input, int most) : m_input(input), m_left(most) {}
    NextPackets(const NextPackets&) = delete;

    class Iterator {
    public:
        explicit Iterator(NextPackets& packets) : m_packets(&packets) {}
        const AVPacket& operator*() const { return *m_packets->m_packet; }
        Iterator& operator++()
        {
            m_packets->Advance();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return !m_packets->m_packet; }

    private:
        NextPackets* m_packets;
    };

    Iterator begin()
    {
        Advance();
        return Iterator(*this);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    void Advance()
    {
        if (m_left-- <= 0 || FAILED(m_input.Read(m_packet)))
            m_packet.reset();
    }

    AvInput& m_input;
    int m_left;
    PacketPtr m_packet;
};
