#include "Qelvo2/components/ModuleDocuments.h"

#include "Qelvo2/propsys/ObjectContainer.h"

void CMDCClassDocBase::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "m_guidClassID", &CMDCClassDocBase::m_guidClassID);
    AddPropertyAccessor(map, "m_guidObjectID", &CMDCClassDocBase::m_guidObjectID);
}

void CMDCRegistrableDocBase::BuildPropertyMap(CPSPropertyMap& map)
{
    CMDCClassDocBase::BuildPropertyMap(map);
    AddPropertyAccessor(map, "m_bCanBeRegistered", &CMDCRegistrableDocBase::m_bCanBeRegistered);
    AddPropertyAccessor(map, "m_guidLibID", &CMDCRegistrableDocBase::m_guidLibID);
    AddPropertyAccessor(map, "m_wsFriendlyName", &CMDCRegistrableDocBase::m_wsFriendlyName);
    AddPropertyAccessor(map, "m_wsAdditionalInformations", &CMDCRegistrableDocBase::m_wsAdditionalInformations);
}

void CMDCComObjectXMLDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    CMDCRegistrableDocBase::BuildPropertyMap(map);
    AddPropertyAccessor(map, "m_wsProgID", &CMDCComObjectXMLDoc::m_wsProgID);
    AddPropertyAccessor(map, "m_wsVerIndProgID", &CMDCComObjectXMLDoc::m_wsVerIndProgID);
}

void CMDCDshowFilterXMLDocModuleDescription::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "m_wsDescr", &CMDCDshowFilterXMLDocModuleDescription::m_wsDescr);
}

void CMDCXMLDocBase::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "m_bCanBeRegistered", &CMDCXMLDocBase::m_bCanBeRegistered);
    AddPropertyAccessor(map, "m_guidID", &CMDCXMLDocBase::m_guidID);
    AddPropertyAccessor(map, "m_guidInterface", &CMDCXMLDocBase::m_guidInterface);
    AddPropertyAccessor(map, "m_guidModuleID", &CMDCXMLDocBase::m_guidModuleID);
    AddPropertyAccessor(map, "m_wsModuleName", &CMDCXMLDocBase::m_wsModuleName);
    AddPropertyAccessor(map, "m_vObjects", &CMDCXMLDocBase::m_vObjects);
}

std::wstring* CMDCXMLDocBase::AddDescription()
{
    auto* description = m_vDescriptions.AddNewItem<CMDCDshowFilterXMLDocModuleDescription>();
    return description ? &description->m_wsDescr : nullptr;
}

std::wstring* CMDCXMLDocBase::GetDescriptionAt(int32_t index) const
{
    auto* description = m_vDescriptions.GetItemAs<CMDCDshowFilterXMLDocModuleDescription>(index);
    return description ? &description->m_wsDescr : nullptr;
}

void CMDCComComponentXMLDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    CMDCXMLDocBase::BuildPropertyMap(map);
    AddPropertyAccessor(map, "m_guidTypeLibID", &CMDCComComponentXMLDoc::m_guidTypeLibID);
}

CMDCComComponentXMLDoc::CMDCComComponentXMLDoc()
{
    InitComMetaInfoClasses();
}

void InitComMetaInfoClasses()
{
    RegisterClasses<CQVBPSObjectContainer, CMDCComComponentXMLDoc, CMDCComObjectXMLDoc>();
}
