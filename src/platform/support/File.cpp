/*
 * Wraps one system file handle and turns failures of its calls into HRESULTs. Open or OpenBeside
 * has to succeed before the reading, writing and seeking calls have a handle to work on. Close
 * reports an error that the owner's destructor would drop, so code that writes should call it and
 * check the result.
 */
#include "platform/support/File.h"

#include "platform/support/Path.h"
#include "platform/support/Text.h"

namespace {

/// A file of data or none: a folder, a device or a pipe in its place would be lost.
bool MayBeReplaced(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A failed lookup counts as no file being there.
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

} // namespace

HRESULT File::Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    // The old handle goes first, since one open for writing could block reopening the same file.
    m_handle.Reset();
    const HANDLE handle =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The owner takes null for absent, but CreateFileW fails with INVALID_HANDLE_VALUE, so the
    // handle is stored only after this test.
    RETURN_HR_IF(ResultFromLastError(), handle == INVALID_HANDLE_VALUE);
    *m_handle.Put() = handle;
    return S_OK;
}

HRESULT File::OpenBeside(const std::wstring& target, std::wstring& path)
{
    RETURN_HR_IF(E_ACCESSDENIED, !MayBeReplaced(target));
    GUID unique{};
    RETURN_IF_FAILED(CoCreateGuid(&unique));
    // A short name, since the target's may already be as long as names can be.
    std::wstring name = std::wstring(FolderOf(target)) + Widen(FormatText("~%08X.tmp", unsigned(unique.Data1)));
    // CREATE_NEW makes a name clash fail instead of overwriting a file, and the caller's path
    // changes only on success.
    RETURN_IF_FAILED(Open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
    path = std::move(name);
    return S_OK;
}

HRESULT File::Close()
{
    // Detaching first keeps the destructor from closing the handle again, even when closing fails.
    // Without a handle this is S_OK.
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
    // A short write that the system reports as successful becomes a full disk error.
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

HRESULT File::Flush()
{
    return FlushFileBuffers(m_handle.Get()) ? S_OK : ResultFromLastError();
}
