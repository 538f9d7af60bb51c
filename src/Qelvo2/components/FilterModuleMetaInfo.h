#pragma once

#include "Qelvo2/components/FilterModuleDocuments.h"
#include "Qelvo2/components/MetaInfoHolder.h"
#include "platform/filterbase/FactoryTemplate.h"

#include <deque>

/// The classes of a filter module. Every operation that takes the descriptor loads the templates first.
class CFilterModuleMetaInfo : public CMetaInfoHolder<CFactoryTemplate, CMDCDshowFilterXMLDocModule> {
public:
    CFilterModuleMetaInfo();

    FactoryTemplates GetTemplates(const Descriptor& descriptor) { return LoadedEntries(descriptor); }

    /// How the built-in class of that ID is published; null and GUID_NULL when it is not.
    const WCHAR* GetTemplateName(const Descriptor& descriptor, REFGUID objectId);
    CLSID GetTemplateClassID(const Descriptor& descriptor, REFGUID objectId);

    /// The flags of a filter in the static table; always false while a description is in use.
    bool GetTemplateCanBeRegistered(const Descriptor& descriptor, REFCLSID clsid);
    bool GetTemplateShowXMLPage(const Descriptor& descriptor, REFCLSID clsid);
    bool GetTemplateShowAboutPage(const Descriptor& descriptor, REFCLSID clsid);

private:
    HRESULT FillEntry(CFactoryTemplate& entry, const CPSDOM& item) override;
    std::unique_ptr<CPSDOM> DescribeEntry(const CFactoryTemplate& entry) const override;

    HRESULT AddTemplate(CFactoryTemplate& entry, const CMDCClassDocBase& item, const std::wstring& name);
    HRESULT AddSetup(CFactoryTemplate& entry, const CMDCDshowFilterXMLDocFilter& filter);
    HRESULT FillPin(AMOVIESETUP_PIN& pin, CMDCDshowFilterXMLDocPin& document);
    bool GetFlag(const Descriptor& descriptor, REFCLSID clsid, bool MCFilterSetup::*flag);

    // What the templates from a description point at.
    std::deque<MCFilterSetup> m_setups;
    std::deque<std::vector<AMOVIESETUP_PIN>> m_pinLists;
    std::deque<std::vector<AMOVIESETUP_MEDIATYPE>> m_typeLists;
};

/// The holder of the module that this code is linked into.
CFilterModuleMetaInfo& GetFilterModuleMetaInfo();
