#include "platform/support/File.h"

HRESULT File::Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    m_handle.Reset();
    const HANDLE handle =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    RETURN_HR_IF(ResultFromLastError(), handle == INVALID_HANDLE_VALUE);
    *m_handle.Put() = handle;
    return S_OK;
}

HRESULT File::Close()
{
    return !m_handle || CloseHandle(m_handle.Detach()) ? S_OK : ResultFromLastError();
}

HRESULT File::Read(void* buffer, DWORD bytes, DWORD& read)
{
    return ReadFile(m_handle.Get(), buffer, bytes, &read, nullptr) ? S_OK : ResultFromLastError();
}

HRESULT File::Write(const void* data, DWORD bytes)
{
    DWORD written = 0;
    RETURN_HR_IF(ResultFromLastError(), !WriteFile(m_handle.Get(), data, bytes, &written, nullptr));
    return written == bytes ? S_OK : HRESULT_FROM_WIN32(ERROR_DISK_FULL);
}

HRESULT File::Seek(int64_t distance, DWORD method, int64_t* position)
{
    LARGE_INTEGER reached{};
    RETURN_HR_IF(ResultFromLastError(), !SetFilePointerEx(m_handle.Get(), {.QuadPart = distance}, &reached, method));
    if (position)
        *position = reached.QuadPart;
    return S_OK;
}

HRESULT File::GetSize(int64_t& size) const
{
    LARGE_INTEGER bytes{};
    RETURN_HR_IF(ResultFromLastError(), !GetFileSizeEx(m_handle.Get(), &bytes));
    size = bytes.QuadPart;
    return S_OK;
}
