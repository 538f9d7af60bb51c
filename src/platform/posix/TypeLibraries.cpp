#include "platform/support/Result.h"

HRESULT LoadTypeLib(LPCOLESTR path, ITypeLib** library)
{
    RETURN_HR_IF(E_INVALIDARG, !path || !library);
    *library = nullptr;
    return TYPE_E_CANTLOADLIBRARY;
}

HRESULT RegisterTypeLib(ITypeLib*, LPCOLESTR, LPCOLESTR)
{
    return E_NOTIMPL;
}

HRESULT UnRegisterTypeLib(REFGUID, WORD, WORD, LCID, SYSKIND)
{
    return E_NOTIMPL;
}
