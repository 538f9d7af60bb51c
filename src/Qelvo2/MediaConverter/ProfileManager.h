#pragma once

#include "Qelvo2/MediaConverter/PublicObject.h"
#include "Qelvo2/settings/ProfileLists.h"

#include <zar9/Profiles.h>

class CZAR9MediaConverterProfileManagerImpl : public CPublicObject<IZAR9MediaConverterProfileManager> {
public:
    CZAR9MediaConverterProfileManagerImpl();

    STDMETHODIMP Load(BSTR pathOrXml) override;
    STDMETHODIMP SaveToFile(LPCWSTR path) override;
    STDMETHODIMP GetXML(BSTR* xml) override;
    STDMETHODIMP GetInfo(BSTR* name, BSTR* description) override;
    STDMETHODIMP Clear() override;
    STDMETHODIMP GetCount(LONG* count) override;
    STDMETHODIMP GetProfileInfo(LONG index, BSTR* name, BSTR* description) override;
    STDMETHODIMP GetProfileXML(LONG index, BSTR* xml) override;
    STDMETHODIMP GetProfileObject(LONG index, IUnknown** object) override;

private:
    HRESULT TakeNameOf(const CPSDOM& document);

    CriticalSection m_lock;
    CZAR9BE1ProfileManager m_manager;
};
