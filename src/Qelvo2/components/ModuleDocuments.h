// The documents in which a COM server describes itself, and what they share with those of a filter module.
#pragma once

#include "Qelvo2/propsys/PropertiesVector.h"

/// What every described class has. Its two IDs differ when a module publishes a built-in class under another ID.
struct CMDCClassDocBase : CPSDOM {
    static void BuildPropertyMap(CPSPropertyMap& map);

    CLSID m_guidClassID{};  ///< What is served and registered.
    CLSID m_guidObjectID{}; ///< The built-in class that creates the objects.
};

/// What a COM class and a filter have beyond that.
struct CMDCRegistrableDocBase : CMDCClassDocBase {
    static void BuildPropertyMap(CPSPropertyMap& map);

    bool m_bCanBeRegistered = false;
    GUID m_guidLibID{};
    std::wstring m_wsFriendlyName;
    std::wstring m_wsAdditionalInformations;
};

struct CMDCComObjectXMLDoc : Persistable<CMDCComObjectXMLDoc, CMDCRegistrableDocBase> {
    static constexpr std::string_view kClassName = "CMDCComObjectXMLDoc";
    static void BuildPropertyMap(CPSPropertyMap& map);

    std::wstring m_wsProgID;
    std::wstring m_wsVerIndProgID;
};

struct CMDCDshowFilterXMLDocModuleDescription : Persistable<CMDCDshowFilterXMLDocModuleDescription> {
    static constexpr std::string_view kClassName = "CMDCDshowFilterXMLDocModuleDescription";
    static void BuildPropertyMap(CPSPropertyMap& map);

    std::wstring m_wsDescr;
};

/// A module of either kind.
struct CMDCXMLDocBase : CPSDOM {
    /// All but the descriptions.
    static void BuildPropertyMap(CPSPropertyMap& map);

    HRESULT AddObject(std::unique_ptr<CPSDOM> object) { return m_vObjects.AddItem(std::move(object)); }
    int32_t GetObjectCount() const { return m_vObjects.GetCount(); }
    CPSDOM* GetObjectAt(int32_t index) const { return m_vObjects.GetItem(index); }
    HRESULT RemoveObject(int32_t index) { return m_vObjects.RemoveItem(index); }
    HRESULT RemoveAllObjects() { return m_vObjects.RemoveAllItems(); }

    /// The text of a new description, for the caller to fill; null when the list is full.
    std::wstring* AddDescription();
    std::wstring* GetDescriptionAt(int32_t index) const;
    int32_t GetDescriptionCount() const { return m_vDescriptions.GetCount(); }
    HRESULT RemoveDescription(int32_t index) { return m_vDescriptions.RemoveItem(index); }
    HRESULT RemoveAllDescriptions() { return m_vDescriptions.RemoveAllItems(); }

    bool m_bCanBeRegistered = false;
    GUID m_guidID{};
    GUID m_guidInterface{};
    GUID m_guidModuleID{};
    std::wstring m_wsModuleName;
    CPSPropertiesVectorImpl m_vObjects;
    CPSPropertiesVectorImpl m_vDescriptions;
};

struct CMDCComComponentXMLDoc : Persistable<CMDCComComponentXMLDoc, CMDCXMLDocBase> {
    static constexpr std::string_view kClassName = "CMDCComComponentXMLDoc";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CMDCComComponentXMLDoc();

    GUID m_guidTypeLibID{};
};

void InitComMetaInfoClasses();
