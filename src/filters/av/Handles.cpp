/*
 * Creates FFmpeg objects under owning pointers and turns FFmpeg's failures into exceptions or
 * HRESULTs. The factories and the dictionary's writers throw std::bad_alloc, while ResultFromAv
 * looks a code up in a table for callers that return HRESULTs.
 */
#include "filters/av/Handles.h"

#include <cerrno>

namespace {

void ThrowIfFailed(int result)
{
    if (result < 0)
        throw std::bad_alloc();
}

struct ErrorRow {
    int error;
    HRESULT result;
};

// Several errors share one HRESULT, so the table cannot be read backwards.
const ErrorRow kErrors[] = {
    {AVERROR(ENOMEM), E_OUTOFMEMORY},
    {AVERROR(EINVAL), E_INVALIDARG},
    {AVERROR(ERANGE), E_INVALIDARG},
    {AVERROR(EACCES), E_ACCESSDENIED},
    {AVERROR(EPERM), E_ACCESSDENIED},
    {AVERROR(EROFS), E_ACCESSDENIED},
    {AVERROR(ENOENT), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    {AVERROR(ENOSPC), HRESULT_FROM_WIN32(ERROR_DISK_FULL)},
    {AVERROR(EFBIG), HRESULT_FROM_WIN32(ERROR_DISK_FULL)},
    {AVERROR(ENOSYS), E_NOTIMPL},
    {AVERROR_PATCHWELCOME, E_NOTIMPL},
    {AVERROR_EXIT, E_ABORT},
    {AVERROR_INVALIDDATA, HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
    {AVERROR_EOF, HRESULT_FROM_WIN32(ERROR_HANDLE_EOF)},
};

} // namespace

PacketPtr NewPacket()
{
    return PacketPtr(Allocated(av_packet_alloc()));
}

FramePtr NewFrame()
{
    return FramePtr(Allocated(av_frame_alloc()));
}

CodecContextPtr NewCodecContext(const AVCodec* codec)
{
    return CodecContextPtr(Allocated(avcodec_alloc_context3(codec)));
}

CodecParametersPtr NewCodecParameters()
{
    return CodecParametersPtr(Allocated(avcodec_parameters_alloc()));
}

PacketPtr Clone(const AVPacket& packet)
{
    return PacketPtr(Allocated(av_packet_clone(&packet)));
}

FramePtr Clone(const AVFrame& frame)
{
    return FramePtr(Allocated(av_frame_clone(&frame)));
}

CodecParametersPtr Clone(const AVCodecParameters& parameters)
{
    CodecParametersPtr copy = NewCodecParameters();
    // The extra data is duplicated as well, so RawVideoType can clear it on its copy and leave the
    // model's alone.
    ThrowIfFailed(avcodec_parameters_copy(copy.get(), &parameters));
    return copy;
}

// Once the delegated constructor has run, the destructor frees a half-made copy if the body
// throws.
Dictionary::Dictionary(const Dictionary& other) : Dictionary()
{
    ThrowIfFailed(av_dict_copy(&m_entries, other.m_entries, 0));
}

Dictionary& Dictionary::operator=(Dictionary other) noexcept
{
    // The old entries leave with the by-value parameter, whose destructor frees them.
    std::swap(m_entries, other.m_entries);
    return *this;
}

void Dictionary::Set(const char* key, const std::string& value)
{
    ThrowIfFailed(av_dict_set(&m_entries, key, value.c_str(), 0));
}

void Dictionary::Parse(const char* text)
{
    ThrowIfFailed(av_dict_parse_string(&m_entries, text, "=", ":", 0));
}

HRESULT ResultFromAv(int result)
{
    // A positive result, such as a size or a count, is success too; callers that need the number
    // keep it themselves.
    if (result >= 0)
        return S_OK;
    for (const ErrorRow& row : kErrors) {
        if (row.error == result)
            return row.result;
    }
    return E_FAIL;
}

void SilenceAvLog()
{
    // The static's initializer runs on the first call, so later calls leave the level as it is by
    // then.
    [[maybe_unused]] static const bool silenced = (av_log_set_level(AV_LOG_QUIET), true);
}
