#include "Qelvo2/components/FilterModuleMetaInfo.h"

#include "Qelvo2/components/ModuleInfoObject.h"
#include "platform/filterbase/Filter.h"

namespace {

/// A filter without pins.
using CZAR9MCLInfo = CModuleInfoObject<CBaseFilter, CMDCDshowFilterXMLDocModule, GetFilterModuleMetaInfo>;

CUnknown* CreateMCLInfoFilter(IUnknown* outer, HRESULT*)
{
    return new CZAR9MCLInfo(CLSID_ZAR9FilterModuleInfo, outer);
}

void DescribePin(CMDCDshowFilterXMLDocPin& document, const AMOVIESETUP_PIN& pin)
{
    document.m_wsName = EmptyIfNull(pin.strName);
    document.m_bRendered = pin.bRendered;
    document.m_bOutput = pin.bOutput;
    document.m_bCanZero = pin.bZero;
    document.m_bCanMany = pin.bMany;
    for (const AMOVIESETUP_MEDIATYPE& type : std::span(pin.lpMediaType, pin.nMediaTypes))
        document.AddPinType(type.clsMajorType, type.clsMinorType);
}

std::unique_ptr<CPSDOM> DescribeFilter(const MCFilterSetup& setup)
{
    auto filter = std::make_unique<CMDCDshowFilterXMLDocFilter>();
    filter->m_guidClassID = filter->m_guidObjectID = *setup.clsid;
    filter->m_guidLibID = setup.libraryId ? *setup.libraryId : GUID_NULL;
    filter->m_wsFriendlyName = EmptyIfNull(setup.name);
    filter->m_wsAdditionalInformations = EmptyIfNull(setup.additionalInformation);
    filter->m_dwMerit = setup.merit;
    filter->m_bCanBeRegistered = setup.canBeRegistered;
    filter->m_bShowXMLPage = setup.showXmlPage;
    filter->m_bShowAboutPage = setup.showAboutPage;
    for (const AMOVIESETUP_PIN& pin : std::span(setup.pins, setup.pinCount)) {
        if (CMDCDshowFilterXMLDocPin* document = filter->AddPin())
            DescribePin(*document, pin);
    }
    return filter;
}

std::unique_ptr<CPSDOM> DescribePropertyPage(const CFactoryTemplate& entry)
{
    auto page = std::make_unique<CMDCDshowFilterPPageDoc>();
    page->m_guidClassID = page->m_guidObjectID = *entry.clsid;
    page->m_wsPropertyPageName = EmptyIfNull(entry.name);
    return page;
}

} // namespace

CFilterModuleMetaInfo::CFilterModuleMetaInfo()
    : CMetaInfoHolder({.clsid = &CLSID_ZAR9FilterModuleInfo, .create = CreateMCLInfoFilter})
{}

const WCHAR* CFilterModuleMetaInfo::GetTemplateName(const Descriptor& descriptor, REFGUID objectId)
{
    const CFactoryTemplate* entry = FindByObjectId(descriptor, objectId);
    return entry ? entry->name : nullptr;
}

CLSID CFilterModuleMetaInfo::GetTemplateClassID(const Descriptor& descriptor, REFGUID objectId)
{
    const CFactoryTemplate* entry = FindByObjectId(descriptor, objectId);
    return entry ? *entry->clsid : GUID_NULL;
}

bool CFilterModuleMetaInfo::GetTemplateCanBeRegistered(const Descriptor& descriptor, REFCLSID clsid)
{
    return GetFlag(descriptor, clsid, &MCFilterSetup::canBeRegistered);
}

bool CFilterModuleMetaInfo::GetTemplateShowXMLPage(const Descriptor& descriptor, REFCLSID clsid)
{
    return GetFlag(descriptor, clsid, &MCFilterSetup::showXmlPage);
}

bool CFilterModuleMetaInfo::GetTemplateShowAboutPage(const Descriptor& descriptor, REFCLSID clsid)
{
    return GetFlag(descriptor, clsid, &MCFilterSetup::showAboutPage);
}

bool CFilterModuleMetaInfo::GetFlag(const Descriptor& descriptor, REFCLSID clsid, bool MCFilterSetup::*flag)
{
    const CFactoryTemplate* entry = SUCCEEDED(Load(&descriptor)) ? FindStaticEntry(clsid) : nullptr;
    return entry && entry->setup && entry->setup->*flag;
}

HRESULT CFilterModuleMetaInfo::FillEntry(CFactoryTemplate& entry, const CPSDOM& item)
{
    if (const auto* page = DomCast<CMDCDshowFilterPPageDoc>(&item))
        return AddTemplate(entry, *page, page->m_wsPropertyPageName);

    const auto* filter = DomCast<CMDCDshowFilterXMLDocFilter>(&item);
    RETURN_HR_IF(S_FALSE, !filter);
    RETURN_IF_FAILED(AddTemplate(entry, *filter, filter->m_wsFriendlyName));
    return AddSetup(entry, *filter);
}

std::unique_ptr<CPSDOM> CFilterModuleMetaInfo::DescribeEntry(const CFactoryTemplate& entry) const
{
    if (entry.setup)
        return entry.setup->clsid ? DescribeFilter(*entry.setup) : nullptr;
    return entry.clsid ? DescribePropertyPage(entry) : nullptr;
}

HRESULT CFilterModuleMetaInfo::AddTemplate(CFactoryTemplate& entry, const CMDCClassDocBase& item,
                                           const std::wstring& name)
{
    const CFactoryTemplate* builtIn = Publish(entry, item);
    RETURN_HR_IF(E_INVALIDARG, !builtIn);
    entry.name = NullIfEmpty(name);
    entry.init = builtIn->init;
    return S_OK;
}

HRESULT CFilterModuleMetaInfo::AddSetup(CFactoryTemplate& entry, const CMDCDshowFilterXMLDocFilter& filter)
{
    std::vector<AMOVIESETUP_PIN>& pins = m_pinLists.emplace_back();
    for (int32_t index = 0; index < filter.GetPinCount(); ++index) {
        CMDCDshowFilterXMLDocPin* pin = filter.GetPinAt(index);
        RETURN_HR_IF(E_FAIL, !pin);
        RETURN_IF_FAILED(FillPin(pins.emplace_back(), *pin));
    }
    entry.setup = &m_setups.emplace_back(MCFilterSetup{
        .clsid = &filter.m_guidClassID,
        .libraryId = &filter.m_guidLibID,
        .name = filter.m_wsFriendlyName.c_str(),
        .merit = filter.m_dwMerit,
        .additionalInformation = filter.m_wsAdditionalInformations.c_str(),
        .pinCount = static_cast<UINT>(pins.size()),
        .pins = pins.data(),
        .canBeRegistered = filter.m_bCanBeRegistered,
        .showXmlPage = filter.m_bShowXMLPage,
        .showAboutPage = filter.m_bShowAboutPage,
    });
    return S_OK;
}

HRESULT CFilterModuleMetaInfo::FillPin(AMOVIESETUP_PIN& pin, CMDCDshowFilterXMLDocPin& document)
{
    std::vector<AMOVIESETUP_MEDIATYPE>& types = m_typeLists.emplace_back();
    for (const auto* type : document.m_vPinTypes.ItemsOf<CMDCDshowFilterXMLDocPinType>())
        types.push_back({&type->m_guidMajorType, &type->m_guidMinorType});
    RETURN_HR_IF(E_FAIL, std::ssize(types) != document.GetPinTypeCount());

    pin.strName = document.m_wsName.data();
    pin.bRendered = document.m_bRendered;
    pin.bOutput = document.m_bOutput;
    pin.bZero = document.m_bCanZero;
    pin.bMany = document.m_bCanMany;
    pin.nMediaTypes = static_cast<UINT>(types.size());
    pin.lpMediaType = types.data();
    return S_OK;
}

CFilterModuleMetaInfo& GetFilterModuleMetaInfo()
{
    static CFilterModuleMetaInfo holder;
    return holder;
}
