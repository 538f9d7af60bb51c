// The documents in which a filter module describes itself.
#pragma once

#include "Qelvo2/components/ModuleDocuments.h"

struct CMDCDshowFilterXMLDocPinType : Persistable<CMDCDshowFilterXMLDocPinType> {
    static constexpr std::string_view kClassName = "CMDCDshowFilterXMLDocPinType";
    static void BuildPropertyMap(CPSPropertyMap& map);

    GUID m_guidMajorType{};
    GUID m_guidMinorType{};
};

struct CMDCDshowFilterXMLDocPin : Persistable<CMDCDshowFilterXMLDocPin> {
    static constexpr std::string_view kClassName = "CMDCDshowFilterXMLDocPin";
    static void BuildPropertyMap(CPSPropertyMap& map);

    HRESULT AddPinType(const GUID* majorType, const GUID* subtype);
    /// E_INVALIDARG past the end; E_NOTIMPL for a null pointer and where no pin type stands.
    HRESULT GetPinTypeAt(int32_t index, GUID* majorType, GUID* subtype) const;
    int32_t GetPinTypeCount() const { return m_vPinTypes.GetCount(); }
    HRESULT RemovePinType(int32_t index) { return m_vPinTypes.RemoveItem(index); }
    HRESULT RemoveAllPinTypes() { return m_vPinTypes.RemoveAllItems(); }

    bool m_bCanMany = false;
    bool m_bCanZero = false;
    bool m_bOutput = false;
    bool m_bRendered = false;
    std::wstring m_wsName;
    CPSPropertiesVectorImpl m_vPinTypes;
};

struct CMDCDshowFilterXMLDocFilter : Persistable<CMDCDshowFilterXMLDocFilter, CMDCRegistrableDocBase> {
    static constexpr std::string_view kClassName = "CMDCDshowFilterXMLDocFilter";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CMDCDshowFilterXMLDocPin* AddPin() { return m_vPins.AddNewItem<CMDCDshowFilterXMLDocPin>(); }
    CMDCDshowFilterXMLDocPin* GetPinAt(int32_t index) const
    {
        return m_vPins.GetItemAs<CMDCDshowFilterXMLDocPin>(index);
    }
    int32_t GetPinCount() const { return m_vPins.GetCount(); }
    HRESULT RemovePin(int32_t index) { return m_vPins.RemoveItem(index); }
    HRESULT RemoveAllPins() { return m_vPins.RemoveAllItems(); }

    bool m_bShowAboutPage = false;
    bool m_bShowXMLPage = false;
    uint32_t m_dwMerit = 0;
    CPSPropertiesVectorImpl m_vPins;
};

/// A property page.
struct CMDCDshowFilterPPageDoc : Persistable<CMDCDshowFilterPPageDoc, CMDCClassDocBase> {
    static constexpr std::string_view kClassName = "CMDCDshowFilterPPageDoc";
    static void BuildPropertyMap(CPSPropertyMap& map);

    std::wstring m_wsPropertyPageName;
};

/// Its objects are filters and property pages.
struct CMDCDshowFilterXMLDocModule : Persistable<CMDCDshowFilterXMLDocModule, CMDCXMLDocBase> {
    static constexpr std::string_view kClassName = "CMDCDshowFilterXMLDocModule";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CMDCDshowFilterXMLDocModule();
};

void InitFilterMetaInfoClasses();
