/*
 * Lets FFmpeg write to a temporary file through a custom AVIOContext, whose callbacks are Write
 * and Seek. Create comes first, then the writing, then Close, and Commit moves the file onto its
 * target. The first failure in a callback or in Close is kept in m_failure, so that it is not lost
 * behind FFmpeg's general error codes.
 */
#include "filters/muxers/PendingFile.h"

namespace {

constexpr int kBufferBytes = 64 << 10;

} // namespace

PendingFile::~PendingFile()
{
    // Closed first, since an open handle can keep Windows from deleting the file.
    m_file.Close();
    if (!m_path.empty())
        DeleteFileW(m_path.c_str());
}

HRESULT PendingFile::Create()
{
    RETURN_IF_FAILED(m_file.OpenBeside(m_target, m_path));

    AvPtr<uint8_t, av_freep> buffer(Allocated(static_cast<uint8_t*>(av_malloc(kBufferBytes))));
    m_stream.reset(Allocated(avio_alloc_context(buffer.get(), kBufferBytes, true, this, nullptr, Write, Seek)));
    // The context has the buffer now; until it existed, the local owner would have freed it.
    std::ignore = buffer.release();
    return S_OK;
}

File& PendingFile::Flushed()
{
    avio_flush(m_stream.get());
    return m_file;
}

HRESULT PendingFile::Close()
{
    Note(Flushed().Close());
    m_stream.reset();
    return m_failure;
}

HRESULT PendingFile::Commit()
{
    RETURN_HR_IF(ResultFromLastError(), !MoveFileExW(m_path.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING));
    m_path.clear();
    return S_OK;
}

void PendingFile::FreeStream(AVIOContext** stream)
{
    // Taken from the context, as FFmpeg may have replaced the buffer it was given.
    av_freep(&(*stream)->buffer);
    avio_context_free(stream);
}

int PendingFile::Write(void* self, uint8_t* data, int size)
{
    auto& file = *static_cast<PendingFile*>(self);
    if (!file.Note(file.m_file.Write(data, DWORD(size))))
        return AVERROR(EIO);
    file.m_position += size;
    // Going back to rewrite a header moves the position but does not shrink the size.
    file.m_size = std::max(file.m_size, file.m_position);
    return size;
}

int64_t PendingFile::Seek(void* self, int64_t distance, int origin)
{
    auto& file = *static_cast<PendingFile*>(self);
    if (origin & AVSEEK_SIZE)
        return file.m_size;
    // FFmpeg turns every other seek into one from the start.
    return file.Note(file.m_file.Seek(distance, FILE_BEGIN, &file.m_position)) ? file.m_position : AVERROR(EIO);
}

bool PendingFile::Note(HRESULT result)
{
    if (SUCCEEDED(m_failure))
        m_failure = result;
    return SUCCEEDED(result);
}
