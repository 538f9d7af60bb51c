#include "Qelvo2/propsys/QVBFile.h"

#include "platform/support/Text.h"

namespace {

constexpr int32_t kNoCount = -1;
constexpr int64_t kSectorBytes = 2048;

} // namespace

HRESULT CQVBFile::OpenW(const wchar_t* path, DWORD access)
{
    RETURN_IF_NULL(path);
    std::wstring copy = path;
    RETURN_IF_FAILED(OpenFile(copy, access, CREATE_ALWAYS));
    m_widePath = std::move(copy);
    return S_OK;
}

HRESULT CQVBFile::Open(const char* path, DWORD access)
{
    RETURN_IF_NULL(path);
    std::string copy = path;
    RETURN_IF_FAILED(OpenFile(Widen(copy, CP_ACP), access, OPEN_ALWAYS));
    m_narrowPath = std::move(copy);
    return S_OK;
}

HRESULT CQVBFile::OpenFile(const std::wstring& path, DWORD access, DWORD writeDisposition)
{
    Close();
    RETURN_HR_IF(E_FAIL, access != GENERIC_READ && access != GENERIC_WRITE);
    const bool reads = access == GENERIC_READ;
    if (FAILED(m_file.Open(path, access, reads ? OPEN_EXISTING : writeDisposition)) ||
        (reads && FAILED(m_file.GetSize(m_cachedSize)))) {
        Close();
        return E_FAIL;
    }
    m_access = access;
    return S_OK;
}

HRESULT CQVBFile::Close()
{
    m_narrowPath.clear();
    m_widePath.clear();
    m_cachedSize = 0;
    return m_file.Close();
}

HRESULT CQVBFile::ReadAt(int64_t position, DWORD bytes, BYTE* buffer, DWORD* read)
{
    RETURN_HR_IF(E_FAIL, !m_file.IsOpen());
    RETURN_IF_NULL(buffer, read);
    RETURN_HR_IF(E_INVALIDARG, FAILED(m_file.Seek(position)));
    return Read(bytes, buffer, read);
}

HRESULT CQVBFile::Read(DWORD bytes, BYTE* buffer, DWORD* read)
{
    RETURN_HR_IF(E_FAIL, !m_file.IsOpen());
    RETURN_IF_NULL(buffer, read);
    RETURN_HR_IF(E_FAIL, FAILED(m_file.Read(buffer, bytes, *read)));
    return *read == bytes ? S_OK : S_FALSE;
}

HRESULT CQVBFile::Length(int64_t* total, int64_t* available)
{
    RETURN_HR_IF(E_FAIL, !m_file.IsOpen());
    RETURN_IF_NULL(total, available);
    if (m_cachedSize == 0)
        m_cachedSize = std::max<int64_t>(GetSize64(), 0);
    *total = *available = m_cachedSize;
    return m_cachedSize > 0 ? S_OK : E_FAIL;
}

int32_t CQVBFile::Write(const void* data, DWORD bytes)
{
    RETURN_HR_IF(kNoCount, !m_file.IsOpen());
    RETURN_IF_NULL(data);
    m_cachedSize = 0;
    return SUCCEEDED(m_file.Write(data, bytes)) ? static_cast<int32_t>(bytes) : kNoCount;
}

int32_t CQVBFile::Read(void* buffer, DWORD bytes)
{
    RETURN_HR_IF(kNoCount, !m_file.IsOpen());
    RETURN_IF_NULL(buffer);
    DWORD read = 0;
    return SUCCEEDED(m_file.Read(buffer, bytes, read)) ? static_cast<int32_t>(read) : kNoCount;
}

int64_t CQVBFile::Seek(int32_t low, int32_t high, DWORD method)
{
    const int64_t distance = int64_t(high) << 32 | uint32_t(low);
    int64_t position = 0;
    return m_file.IsOpen() && SUCCEEDED(m_file.Seek(distance, method, &position)) ? position : E_FAIL;
}

int32_t CQVBFile::Seek32(int32_t distance, DWORD method)
{
    const int64_t position = Seek(distance, distance < 0 ? -1 : 0, method);
    return position <= INT32_MAX ? static_cast<int32_t>(position) : E_FAIL;
}

int64_t CQVBFile::GetSectorCount() const
{
    RETURN_HR_IF(kNoCount, !m_file.IsOpen());
    const int64_t size = GetSize64();
    return size < 0 ? E_FAIL : size / kSectorBytes;
}

int64_t CQVBFile::GetSize64() const
{
    int64_t size = 0;
    return m_file.IsOpen() && SUCCEEDED(m_file.GetSize(size)) ? size : kNoCount;
}

HRESULT SaveBytesToFile(const wchar_t* path, const void* data, size_t bytes)
{
    RETURN_IF_NULL(path, data);
    RETURN_HR_IF(E_FAIL, bytes > INT32_MAX);
    File file;
    std::wstring written;
    RETURN_HR_IF(E_FAIL, FAILED(file.OpenBeside(path, written)));

    // The target keeps what it holds until the whole of the new content is on the disk.
    if (SUCCEEDED(file.Write(data, static_cast<DWORD>(bytes))) && SUCCEEDED(file.Flush()) && SUCCEEDED(file.Close()) &&
        MoveFileExW(written.c_str(), path, MOVEFILE_REPLACE_EXISTING))
        return S_OK;
    file.Close();
    DeleteFileW(written.c_str());
    return E_FAIL;
}
