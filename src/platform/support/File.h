#pragma once

#include "platform/support/Owned.h"

#include <cstdint>
#include <string>

namespace detail {
inline void CloseFile(HANDLE file)
{
    CloseHandle(file);
}
} // namespace detail

/// An open file. Failures are the system's error numbers as HRESULTs.
class File {
public:
    /// The arguments are those of CreateFileW. Others may read the file meanwhile.
    HRESULT Open(const std::wstring& path, DWORD access = GENERIC_READ, DWORD disposition = OPEN_EXISTING);
    /// A new file for reading and writing, under a short name of its own in the target's folder; `path` receives it.
    /// E_ACCESSDENIED when the target is a folder or a device, which a file put in its place would replace.
    HRESULT OpenBeside(const std::wstring& target, std::wstring& path);
    /// Closing may be the first to tell that written data did not arrive.
    HRESULT Close();
    bool IsOpen() const { return static_cast<bool>(m_handle); }

    /// Reads fewer bytes than asked only at the end of the file.
    HRESULT Read(void* buffer, DWORD bytes, DWORD& read);
    /// Writes all of the bytes, or fails.
    HRESULT Write(const void* data, DWORD bytes);
    HRESULT Seek(int64_t distance, DWORD method = FILE_BEGIN, int64_t* position = nullptr);
    HRESULT GetSize(int64_t& size) const;
    /// Returns once all that was written is on the disk.
    HRESULT Flush();

private:
    Owned<HANDLE, detail::CloseFile> m_handle;
};
