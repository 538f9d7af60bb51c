#include "Qelvo2/components/FilterModuleDocuments.h"

#include "Qelvo2/propsys/ObjectContainer.h"

void CMDCDshowFilterXMLDocPinType::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "m_guidMajorType", &CMDCDshowFilterXMLDocPinType::m_guidMajorType);
    AddPropertyAccessor(map, "m_guidMinorType", &CMDCDshowFilterXMLDocPinType::m_guidMinorType);
}

void CMDCDshowFilterXMLDocPin::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "m_bCanMany", &CMDCDshowFilterXMLDocPin::m_bCanMany);
    AddPropertyAccessor(map, "m_bCanZero", &CMDCDshowFilterXMLDocPin::m_bCanZero);
    AddPropertyAccessor(map, "m_bOutput", &CMDCDshowFilterXMLDocPin::m_bOutput);
    AddPropertyAccessor(map, "m_bRendered", &CMDCDshowFilterXMLDocPin::m_bRendered);
    AddPropertyAccessor(map, "m_wsName", &CMDCDshowFilterXMLDocPin::m_wsName);
    AddPropertyAccessor(map, "m_vPinTypes", &CMDCDshowFilterXMLDocPin::m_vPinTypes);
}

HRESULT CMDCDshowFilterXMLDocPin::AddPinType(const GUID* majorType, const GUID* subtype)
{
    RETURN_IF_NULL(majorType, subtype);
    auto type = std::make_unique<CMDCDshowFilterXMLDocPinType>();
    type->m_guidMajorType = *majorType;
    type->m_guidMinorType = *subtype;
    return m_vPinTypes.AddItem(std::move(type));
}

HRESULT CMDCDshowFilterXMLDocPin::GetPinTypeAt(int32_t index, GUID* majorType, GUID* subtype) const
{
    RETURN_HR_IF(E_NOTIMPL, !majorType || !subtype);
    RETURN_HR_IF(E_INVALIDARG, index >= GetPinTypeCount());
    const auto* type = m_vPinTypes.GetItemAs<CMDCDshowFilterXMLDocPinType>(index);
    RETURN_HR_IF(E_NOTIMPL, !type);
    *majorType = type->m_guidMajorType;
    *subtype = type->m_guidMinorType;
    return S_OK;
}

void CMDCDshowFilterXMLDocFilter::BuildPropertyMap(CPSPropertyMap& map)
{
    CMDCRegistrableDocBase::BuildPropertyMap(map);
    AddPropertyAccessor(map, "m_bShowAboutPage", &CMDCDshowFilterXMLDocFilter::m_bShowAboutPage);
    AddPropertyAccessor(map, "m_bShowXMLPage", &CMDCDshowFilterXMLDocFilter::m_bShowXMLPage);
    AddPropertyAccessor(map, "m_dwMerit", &CMDCDshowFilterXMLDocFilter::m_dwMerit);
    AddPropertyAccessor(map, "m_vPins", &CMDCDshowFilterXMLDocFilter::m_vPins);
}

void CMDCDshowFilterPPageDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    CMDCClassDocBase::BuildPropertyMap(map);
    AddPropertyAccessor(map, "m_wsPropertyPageName", &CMDCDshowFilterPPageDoc::m_wsPropertyPageName);
}

void CMDCDshowFilterXMLDocModule::BuildPropertyMap(CPSPropertyMap& map)
{
    CMDCXMLDocBase::BuildPropertyMap(map);
    AddPropertyAccessor(map, "m_vDescriptions", &CMDCDshowFilterXMLDocModule::m_vDescriptions);
}

CMDCDshowFilterXMLDocModule::CMDCDshowFilterXMLDocModule()
{
    InitFilterMetaInfoClasses();
}

void InitFilterMetaInfoClasses()
{
    RegisterClasses<CQVBPSObjectContainer, CMDCDshowFilterXMLDocModuleDescription, CMDCDshowFilterXMLDocFilter,
                    CMDCDshowFilterXMLDocPin, CMDCDshowFilterXMLDocPinType, CMDCDshowFilterXMLDocModule,
                    CMDCDshowFilterPPageDoc>();
}
