#include "Qelvo2/MediaConverter/ProfileManager.h"

#include "Qelvo2/MediaConverter/HostText.h"
#include "Qelvo2/MediaConverter/WarmUp.h"
#include "platform/support/Bstr.h"

namespace {

/// The profile that a collection is named after; null when it has none.
const CProfileGroup* NamesakeOf(const CQelvoBEProfilesManager& collection)
{
    const CQelvoBEProfile* selected = collection.GetSelectedProfile();
    return selected ? selected : DomCast<CQelvoBEProfile>(collection.GetProfileAt(0));
}

/// Hands out both texts or neither.
HRESULT HandOutTexts(const CPSCommonPropertyInfo& info, BSTR* name, BSTR* description)
{
    RETURN_HR_IF(S_FALSE, !name && !description);
    HandOutIfAsked(name, nullptr);
    HandOutIfAsked(description, nullptr);

    Bstr nameCopy(Widen(info.GetName()));
    Bstr descriptionCopy(Widen(info.GetDescription()));
    if (name)
        *name = nameCopy.Detach();
    if (description)
        *description = descriptionCopy.Detach();
    return S_OK;
}

} // namespace

CZAR9MediaConverterProfileManagerImpl::CZAR9MediaConverterProfileManagerImpl()
{
    WarmUpPropertyClasses();
}

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::Load(BSTR pathOrXml)
try {
    RETURN_IF_NULL(pathOrXml);
    AutoLock lock(m_lock);
    m_manager.RemoveAllItems();

    std::unique_ptr<CPSDOM> document;
    RETURN_IF_FAILED(ObjectFromPathOrXml(document, pathOrXml));
    RETURN_IF_FAILED(TakeNameOf(*document));
    RETURN_IF_FAILED(m_manager.AddItem(std::move(document)));
    return m_manager.GetCount() > 0 ? S_OK : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT CZAR9MediaConverterProfileManagerImpl::TakeNameOf(const CPSDOM& document)
{
    const CProfileGroup* namesake = DomCast<CProfileGroup>(&document);
    if (const auto* collection = DomCast<CQelvoBEProfilesManager>(&document)) {
        namesake = NamesakeOf(*collection);
        RETURN_HR_IF(E_FAIL, !namesake);
    }

    // A saved list brings its name along when it is added, and any other document is refused then.
    RETURN_HR_IF(S_FALSE, !namesake);
    return m_manager.Init(namesake->sName, namesake->dwNameSID, namesake->sDescr, namesake->dwDescrSID, kVisible,
                          kChangeable);
}

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::SaveToFile(LPCWSTR path)
try {
    RETURN_IF_NULL(path);
    AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, m_manager.GetCount() == 0);
    RETURN_IF_FAILED(ObjectToXMLFile(path, &m_manager));
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::GetXML(BSTR* xml)
try {
    RETURN_IF_FAILED(HandOut(xml, nullptr));
    AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, m_manager.GetCount() == 0);
    return ObjectToBstr(m_manager, xml);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::GetInfo(BSTR* name, BSTR* description)
try {
    AutoLock lock(m_lock);
    return HandOutTexts(m_manager, name, description);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::Clear()
{
    AutoLock lock(m_lock);
    return m_manager.RemoveAllItems();
}

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::GetCount(LONG* count)
{
    AutoLock lock(m_lock);
    return HandOut(count, m_manager.GetCount());
}

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::GetProfileInfo(LONG index, BSTR* name, BSTR* description)
try {
    AutoLock lock(m_lock);
    const auto* entry = m_manager.GetItemAs<CProfileGroup>(index);
    return entry ? HandOutTexts(*entry, name, description) : E_INVALIDARG;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::GetProfileXML(LONG index, BSTR* xml)
try {
    HandOutIfAsked(xml, nullptr);
    AutoLock lock(m_lock);
    const auto* entry = m_manager.GetItemAs<CProfileGroup>(index);
    return xml && entry ? ObjectToBstr(*entry, xml) : E_INVALIDARG;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProfileManagerImpl::GetProfileObject(LONG, IUnknown** object)
{
    HandOutIfAsked(object, nullptr);
    return object ? E_NOTIMPL : E_INVALIDARG;
}
