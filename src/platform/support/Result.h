// Error flow: failures travel as HRESULTs, and exceptions end at the COM boundary.
#pragma once

#include "platform/Win32.h"

#define RETURN_IF_FAILED(expression)                                                                                   \
    do {                                                                                                               \
        if (const HRESULT failure_ = (expression); FAILED(failure_))                                                   \
            return failure_;                                                                                           \
    } while (false)

#define RETURN_HR_IF(result, condition)                                                                                \
    do {                                                                                                               \
        if (condition)                                                                                                 \
            return (result);                                                                                           \
    } while (false)

/// E_POINTER when any of the arguments is null.
#define RETURN_IF_NULL(...) RETURN_HR_IF(E_POINTER, AnyIsNull(__VA_ARGS__))

/// Closes the function-try-block of a COM method or thread entry that may throw, which any allocation may:
///
///     STDMETHODIMP CThing::SetName(BSTR name)
///     try {
///         m_name = name;
///         return S_OK;
///     }
///     CATCH_RETURN()
#define CATCH_RETURN()                                                                                                 \
    catch (...)                                                                                                        \
    {                                                                                                                  \
        return ResultFromCaughtException();                                                                            \
    }

template <class... Pointers>
constexpr bool AnyIsNull(const Pointers&... pointers)
{
    return (!pointers || ...);
}

/// Inside a catch block: E_OUTOFMEMORY for a failed allocation, else E_FAIL.
HRESULT ResultFromCaughtException() noexcept;

/// GetLastError() as a failure code, also when the failed call did not set it.
HRESULT ResultFromLastError() noexcept;
