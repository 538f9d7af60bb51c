/*
 * Puts files and DirectShow readers behind one interface for reading at a position. Both kinds
 * take their size once, when opened, and turn a short read into kReadFault, so success means a
 * full buffer. Callers trim requests near the end with Clip first.
 */
#include "filters/sources/ByteSource.h"

#include "platform/support/File.h"

#include <algorithm>

namespace {

class FileBytes final : public ByteSource {
public:
    HRESULT Open(const std::wstring& path)
    {
        RETURN_IF_FAILED(m_file.Open(path));
        return m_file.GetSize(m_size);
    }

    int64_t Size() const override { return m_size; }

    // Seek and Read share the file's one position, so two threads here at once would get each
    // other's bytes.
    HRESULT Read(int64_t position, std::span<BYTE> buffer) override
    {
        DWORD read = 0;
        RETURN_IF_FAILED(m_file.Seek(position));
        RETURN_IF_FAILED(m_file.Read(buffer.data(), DWORD(buffer.size()), read));
        return read == buffer.size() ? S_OK : kReadFault;
    }

private:
    File m_file;
    int64_t m_size = 0;
};

class ReaderBytes final : public ByteSource {
public:
    ReaderBytes(ComPtr<IAsyncReader> reader, int64_t size) : m_reader(std::move(reader)), m_size(size) {}

    int64_t Size() const override { return m_size; }

    HRESULT Read(int64_t position, std::span<BYTE> buffer) override
    {
        const HRESULT result = m_reader->SyncRead(position, LONG(buffer.size()), buffer.data());
        // S_FALSE, a short read, counts as success to SUCCEEDED and must become a failure.
        return result == S_FALSE ? kReadFault : result;
    }

private:
    const ComPtr<IAsyncReader> m_reader;
    const int64_t m_size;
};

} // namespace

std::span<BYTE> ByteSource::Clip(int64_t position, std::span<BYTE> buffer) const
{
    // With 100 bytes, position 90 leaves 10 of a 32-byte buffer; position 120 gives -20, clamped
    // to an empty span.
    return buffer.first(size_t(std::clamp<int64_t>(Size() - position, 0, std::ssize(buffer))));
}

HRESULT OpenFileBytes(const std::wstring& path, ByteSourcePtr& bytes)
{
    auto file = std::make_unique<FileBytes>();
    RETURN_IF_FAILED(file->Open(path));
    bytes = std::move(file);
    return S_OK;
}

HRESULT OpenReaderBytes(ComPtr<IAsyncReader> reader, ByteSourcePtr& bytes)
{
    RETURN_HR_IF(VFW_E_NO_TRANSPORT, !reader);
    LONGLONG total = 0;
    LONGLONG available = 0;
    RETURN_IF_FAILED(reader->Length(&total, &available));
    bytes = std::make_unique<ReaderBytes>(std::move(reader), total);
    return S_OK;
}
