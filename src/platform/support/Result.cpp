/*
 * Turns the exception being handled, or the thread's last error, into a failure HRESULT.
 */
#include "platform/support/Result.h"

#include <new>

HRESULT ResultFromCaughtException() noexcept
try {
    // Rethrowing with no exception in flight would terminate the program.
    throw;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_FAIL;
}

HRESULT ResultFromLastError() noexcept
{
    const DWORD error = GetLastError();
    // Zero would otherwise convert to S_OK and hide the failure.
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}
