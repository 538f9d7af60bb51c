#include "platform/posix/Errors.h"
#include "platform/support/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A handle is the descriptor plus one, since descriptor 0 is valid and a null handle is not.
HANDLE ToHandle(int descriptor)
{
    return reinterpret_cast<HANDLE>(intptr_t(descriptor) + 1);
}

int ToDescriptor(HANDLE file)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(file) - 1);
}

/// Turns the result of a POSIX call into that of a Win32 call.
BOOL Checked(int64_t result)
{
    return result >= 0 ? TRUE : Fail(ErrorFromErrno(errno));
}

std::optional<int> OpenFlags(DWORD access, DWORD disposition)
{
    const int flags = O_CLOEXEC | (!(access & GENERIC_WRITE) ? O_RDONLY : access & GENERIC_READ ? O_RDWR : O_WRONLY);
    switch (disposition) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return flags;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return flags | O_TRUNC;
    default: return std::nullopt;
    }
}

/// Repeats a read or write until all bytes have moved, the file ends or it fails.
template <class Byte, class Move>
BOOL Transfer(Move move, HANDLE file, Byte* buffer, DWORD bytes, DWORD& moved)
{
    for (moved = 0; moved < bytes;) {
        const ssize_t count = move(ToDescriptor(file), buffer + moved, bytes - moved);
        if (count > 0)
            moved += static_cast<DWORD>(count);
        else if (count == 0 || errno != EINTR)
            return Checked(count);
    }
    return TRUE;
}

} // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    const std::optional<int> flags = OpenFlags(access, disposition);
    if (!path || !flags)
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);

    const int descriptor = open(Narrow(path).c_str(), *flags, 0666);
    if (!Checked(descriptor))
        return INVALID_HANDLE_VALUE;

    if (struct stat status; fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode))
        return ToHandle(descriptor);
    close(descriptor);
    return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
}

BOOL CloseHandle(HANDLE file)
{
    return Checked(close(ToDescriptor(file)));
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* bytesRead, void*)
{
    return Transfer(read, file, static_cast<char*>(buffer), bytes, *bytesRead);
}

BOOL WriteFile(HANDLE file, const void* data, DWORD bytes, DWORD* written, void*)
{
    return Transfer(write, file, static_cast<const char*>(data), bytes, *written);
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* position, DWORD method)
{
    static_assert(FILE_BEGIN == SEEK_SET && FILE_CURRENT == SEEK_CUR && FILE_END == SEEK_END);
    if (method > FILE_END)
        return Fail(ERROR_INVALID_PARAMETER);
    const off_t reached = lseek(ToDescriptor(file), distance.QuadPart, static_cast<int>(method));
    if (reached >= 0 && position)
        position->QuadPart = reached;
    return Checked(reached);
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size)
{
    struct stat status;
    if (!Checked(fstat(ToDescriptor(file), &status)))
        return FALSE;
    size->QuadPart = status.st_size;
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file)
{
    return Checked(fsync(ToDescriptor(file)));
}

DWORD GetFileAttributesW(LPCWSTR path)
{
    struct stat status;
    if (!Checked(stat(path ? Narrow(path).c_str() : "", &status)))
        return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(status.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return S_ISREG(status.st_mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}

BOOL DeleteFileW(LPCWSTR path)
{
    return Checked(unlink(Narrow(path).c_str()));
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    const unsigned mode = flags & MOVEFILE_REPLACE_EXISTING ? 0 : RENAME_NOREPLACE;
    return Checked(renameat2(AT_FDCWD, Narrow(from).c_str(), AT_FDCWD, Narrow(to).c_str(), mode));
}
