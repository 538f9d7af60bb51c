/*
 * Makes objects through a stored function and hands out the interface asked for.
 */
#include "platform/filterbase/ClassFactory.h"

STDMETHODIMP CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
try {
    RETURN_IF_NULL(object);
    *object = nullptr;
    RETURN_HR_IF(E_NOINTERFACE, outer && iid != IID_IUnknown);

    HRESULT result = S_OK;
    CUnknown* created = m_create(outer, &result);
    RETURN_HR_IF(FAILED(result) ? result : E_OUTOFMEMORY, !created);

    // The new object has no references yet. This one holds it through the query, and the release
    // below destroys it if nobody else took one.
    created->NonDelegatingAddRef();
    if (SUCCEEDED(result))
        result = created->NonDelegatingQueryInterface(iid, object);
    created->NonDelegatingRelease();
    return result;
}
CATCH_RETURN()

STDMETHODIMP CClassFactory::LockServer(BOOL lock)
{
    LockModule(lock);
    return S_OK;
}
