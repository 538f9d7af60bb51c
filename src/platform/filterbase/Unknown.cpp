#include "platform/filterbase/Unknown.h"

namespace {

/// The count of an object on its way out, which a reference taken and dropped meanwhile does not bring to 0 again.
constexpr ULONG kDying = 1 << 30;

} // namespace

STDMETHODIMP CUnknown::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    RETURN_IF_NULL(object);
    *object = nullptr;
    return iid == IID_IUnknown ? GetInterface(&m_inner, object) : E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingAddRef()
{
    return ++m_references;
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingRelease()
{
    const ULONG remaining = --m_references;
    if (remaining == 0) {
        m_references = kDying;
        FinalRelease();
    }
    return remaining;
}

bool CUnknown::TryAddRef()
{
    for (ULONG count = m_references; count > 0 && count < kDying;)
        if (m_references.compare_exchange_weak(count, count + 1))
            return true;
    return false;
}

HRESULT CUnknown::GetInterface(IUnknown* part, void** object)
{
    RETURN_IF_NULL(object);
    *object = part;
    part->AddRef();
    return S_OK;
}
