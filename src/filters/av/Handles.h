// FFmpeg's libraries: owners for their objects, and their errors as HRESULTs.
#pragma once

#include "platform/support/Result.h"

#include <memory>
#include <new>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
}

/// Frees through one of the functions that take the address of the pointer.
template <auto Free>
struct AvDeleter {
    template <class T>
    void operator()(T* object) const
    {
        Free(&object);
    }
};

/// For what has no alias below: `AvPtr<SwrContext, swr_free>`.
template <class T, auto Free>
using AvPtr = std::unique_ptr<T, AvDeleter<Free>>;

using PacketPtr = AvPtr<AVPacket, av_packet_free>;
using FramePtr = AvPtr<AVFrame, av_frame_free>;
using CodecContextPtr = AvPtr<AVCodecContext, avcodec_free_context>;
using CodecParametersPtr = AvPtr<AVCodecParameters, avcodec_parameters_free>;

/// Turns the null of a failed allocation into std::bad_alloc.
template <class T>
T* Allocated(T* object)
{
    if (!object)
        throw std::bad_alloc();
    return object;
}

// All of these throw std::bad_alloc. Clones share their data with the original.
PacketPtr NewPacket();
FramePtr NewFrame();
CodecContextPtr NewCodecContext(const AVCodec* codec);
CodecParametersPtr NewCodecParameters();
PacketPtr Clone(const AVPacket& packet);
FramePtr Clone(const AVFrame& frame);
CodecParametersPtr Clone(const AVCodecParameters& parameters);

/// Options for a codec or a container.
class Dictionary {
public:
    Dictionary() = default;
    Dictionary(const Dictionary& other);
    Dictionary& operator=(Dictionary other) noexcept;
    ~Dictionary() { av_dict_free(&m_entries); }

    void Set(const char* key, const std::string& value);
    void Set(const char* key, int64_t value) { Set(key, std::to_string(value)); }
    /// Adds those of a well-formed text: "key=value:key=value".
    void Parse(const char* text);

    AVDictionary* Get() const { return m_entries; }
    /// For the calls that take the options they know out of the dictionary.
    AVDictionary** Address() { return &m_entries; }

private:
    AVDictionary* m_entries = nullptr;
};

/// The time base of DirectShow: 100 ns.
inline constexpr AVRational kReferenceTimeBase = {1, 10'000'000};

/// S_OK for a result that is not negative.
HRESULT ResultFromAv(int result);

#define RETURN_IF_AV_FAILED(expression) RETURN_IF_FAILED(ResultFromAv(expression))

/// Keeps FFmpeg's log off the host's terminal.
void SilenceAvLog();
