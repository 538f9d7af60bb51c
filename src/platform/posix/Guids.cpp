#include "platform/support/Bstr.h"
#include "platform/support/Text.h"

#include <sys/random.h>

HRESULT CoCreateGuid(GUID* guid)
{
    RETURN_HR_IF(E_INVALIDARG, !guid);
    RETURN_HR_IF(E_FAIL, getrandom(guid, sizeof(GUID), 0) != sizeof(GUID));
    // The version and variant bits of a random UUID.
    guid->Data3 = (guid->Data3 & 0x0FFF) | 0x4000;
    guid->Data4[0] = (guid->Data4[0] & 0x3F) | 0x80;
    return S_OK;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text)
try {
    return CopyToTaskMemory(GuidToText(clsid), text);
}
CATCH_RETURN()

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid)
try {
    RETURN_HR_IF(E_INVALIDARG, !clsid);
    const std::optional<GUID> parsed = text ? zar9::ParseGuid(Narrow(text)) : GUID_NULL;
    *clsid = parsed.value_or(GUID_NULL);
    return parsed ? S_OK : CO_E_CLASSSTRING;
}
CATCH_RETURN()
