#include "platform/support/Result.h"

#include <chrono>
#include <unistd.h>

namespace {

/// Nothing is marshalled here, so an apartment is only the record of what the thread asked for.
struct Apartment {
    int entries = 0;
    bool singleThreaded = false;
};

thread_local Apartment t_apartment;

} // namespace

HRESULT CoInitializeEx(void* reserved, DWORD flags)
{
    constexpr DWORD kKnownFlags = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE | COINIT_SPEED_OVER_MEMORY;
    RETURN_HR_IF(E_INVALIDARG, reserved || (flags & ~kKnownFlags));

    const bool singleThreaded = flags & COINIT_APARTMENTTHREADED;
    RETURN_HR_IF(RPC_E_CHANGED_MODE, t_apartment.entries > 0 && t_apartment.singleThreaded != singleThreaded);
    t_apartment.singleThreaded = singleThreaded;
    return t_apartment.entries++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_apartment.entries > 0)
        --t_apartment.entries;
}

DWORD GetCurrentThreadId()
{
    return gettid();
}

DWORD timeGetTime()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
