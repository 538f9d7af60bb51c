#include "Qelvo2/components/ModuleMetaInfo.h"

#include "Qelvo2/components/ModuleInfoObject.h"

namespace {

using CMDCComObjInfo = CModuleInfoObject<CMCUnknown, CMDCComComponentXMLDoc, GetModuleMetaInfo>;

} // namespace

CModuleMetaInfo::CModuleMetaInfo()
    : CMetaInfoHolder({.clsid = &CLSID_ZAR9ComModuleInfo, .create = CreateStandAlone<CMDCComObjInfo>})
{}

bool CModuleMetaInfo::GetObjectCanBeRegistered(const Descriptor& descriptor, REFGUID objectId)
{
    const MCObjectEntry* entry = FindByObjectId(descriptor, objectId);
    return entry && entry->canBeRegistered;
}

const WCHAR* CModuleMetaInfo::GetObjectFriendlyName(const Descriptor& descriptor, REFGUID objectId)
{
    const MCObjectEntry* entry = FindByObjectId(descriptor, objectId);
    return entry ? entry->friendlyName : nullptr;
}

CLSID CModuleMetaInfo::GetObjectClassID(const Descriptor& descriptor, REFGUID objectId)
{
    const MCObjectEntry* entry = FindByObjectId(descriptor, objectId);
    return entry ? *entry->clsid : GUID_NULL;
}

HRESULT CModuleMetaInfo::FillEntry(MCObjectEntry& entry, const CPSDOM& item)
{
    const auto* object = DomCast<CMDCComObjectXMLDoc>(&item);
    RETURN_HR_IF(S_FALSE, !object);
    RETURN_HR_IF(E_INVALIDARG, !Publish(entry, *object));
    entry.friendlyName = NullIfEmpty(object->m_wsFriendlyName);
    entry.versionIndependentProgId = NullIfEmpty(object->m_wsVerIndProgID);
    entry.progId = NullIfEmpty(object->m_wsProgID);
    entry.libraryId = &object->m_guidLibID;
    entry.canBeRegistered = object->m_bCanBeRegistered;
    entry.additionalInformation = NullIfEmpty(object->m_wsAdditionalInformations);
    return S_OK;
}

std::unique_ptr<CPSDOM> CModuleMetaInfo::DescribeEntry(const MCObjectEntry& entry) const
{
    if (!entry.clsid)
        return nullptr;
    auto object = std::make_unique<CMDCComObjectXMLDoc>();
    object->m_guidClassID = object->m_guidObjectID = *entry.clsid;
    object->m_wsFriendlyName = EmptyIfNull(entry.friendlyName);
    object->m_wsVerIndProgID = EmptyIfNull(entry.versionIndependentProgId);
    object->m_wsProgID = EmptyIfNull(entry.progId);
    object->m_guidLibID = entry.libraryId ? *entry.libraryId : GUID_NULL;
    object->m_bCanBeRegistered = entry.canBeRegistered;
    object->m_wsAdditionalInformations = EmptyIfNull(entry.additionalInformation);
    return object;
}

CModuleMetaInfo& GetModuleMetaInfo()
{
    static CModuleMetaInfo holder;
    return holder;
}
