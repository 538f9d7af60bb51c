/*
 * Defines three file calls that forward to the next definition in load order and fail as `g_disk`
 * directs.
 */
#include "end_to_end/faults/FailingDisk.h"

#include "platform/Win32.h"

#include <dlfcn.h>

// Without RTLD_NEXT the lookup could find this program's own definition, which would call itself.
#define REAL(function) reinterpret_cast<decltype(&function)>(dlsym(RTLD_NEXT, #function))

FailingDisk g_disk;

namespace {

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace

void ByteBudget::Reset(int64_t bytes)
{
    used = 0;
    limit = bytes;
}

void FailingDisk::Repair()
{
    reading.Reset();
    writing.Reset();
    failsToClose = false;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* read, void* overlapped)
{
    // Charged after the real read, so a short one costs only what it got.
    return REAL(ReadFile)(file, buffer, bytes, read, overlapped) &&
           (g_disk.reading.Take(*read) || Fail(ERROR_IO_DEVICE));
}

BOOL WriteFile(HANDLE file, const void* data, DWORD bytes, DWORD* written, void* overlapped)
{
    // Charged before writing: with room for 10, a write of 8 passes and a following 4 is refused
    // whole.
    return g_disk.writing.Take(bytes) ? REAL(WriteFile)(file, data, bytes, written, overlapped) : Fail(ERROR_DISK_FULL);
}

BOOL CloseHandle(HANDLE file)
{
    // Closes first, so a reported failure leaks no handle.
    return REAL(CloseHandle)(file) && (!g_disk.failsToClose || Fail(ERROR_DISK_FULL));
}
