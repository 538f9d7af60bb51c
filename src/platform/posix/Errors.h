#pragma once

#include "platform/Win32.h"

/// The Win32 error number for an errno value.
DWORD ErrorFromErrno(int number);

/// Sets the last error and gives the value with which the call fails.
template <class T = BOOL>
T Fail(DWORD error, T failure = T{})
{
    SetLastError(error);
    return failure;
}
