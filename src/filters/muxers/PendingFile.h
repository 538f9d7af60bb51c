#pragma once

#include "filters/muxers/OutputFormat.h"
#include "platform/support/File.h"

/// A file that is written beside its target under a name of its own, and is gone unless it is committed.
class PendingFile {
public:
    explicit PendingFile(std::wstring target) : m_target(std::move(target)) {}
    PendingFile(const PendingFile&) = delete;
    ~PendingFile();

    HRESULT Create();
    /// For a muxer to write through, until Close.
    AVIOContext& Stream() const { return *m_stream; }
    /// The file itself, with all that the stream has taken written to it.
    File& Flushed();
    /// The first failure of the file, else what FFmpeg's `result` stands for.
    HRESULT Check(int result) const { return FAILED(m_failure) ? m_failure : ResultFromAv(result); }
    int64_t Size() const { return m_size; }

    HRESULT Close();
    /// Puts the closed file in the target's place.
    HRESULT Commit();

private:
    static void FreeStream(AVIOContext** stream);
    static int Write(void* self, uint8_t* data, int size);
    static int64_t Seek(void* self, int64_t distance, int origin);
    bool Note(HRESULT result);

    const std::wstring m_target;
    std::wstring m_path; ///< Empty while there is no file to clear away.
    File m_file;
    AvPtr<AVIOContext, FreeStream> m_stream;
    HRESULT m_failure = S_OK;
    int64_t m_position = 0;
    int64_t m_size = 0;
};
