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
    /// Closing may be the first to tell that written data did not arrive.
    HRESULT Close();
    bool IsOpen() const { return static_cast<bool>(m_handle); }

    /// Reads fewer bytes than asked only at the end of the file.
    HRESULT Read(void* buffer, DWORD bytes, DWORD& read);
    /// Writes all of the bytes, or fails.
    HRESULT Write(const void* data, DWORD bytes);
    HRESULT Seek(int64_t distance, DWORD method = FILE_BEGIN, int64_t* position = nullptr);
    HRESULT GetSize(int64_t& size) const;

private:
    Owned<HANDLE, detail::CloseFile> m_handle;
};
