// What the target device of a profile can play. It is kept for the host; no conversion reads it.
#pragma once

#include "Qelvo2/propsys/PropertiesVector.h"
#include "Qelvo2/settings/Group.h"
#include "Qelvo2/settings/LongVector.h"

// Neither class hands out its display facet, so a search by display name passes them by.

class CQelvoBECmDeviceScreenSize : public Persistable<CQelvoBECmDeviceScreenSize>, public CPSCommonPropertyInfo {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmDeviceScreenSize";
    static void BuildPropertyMap(CPSPropertyMap& map);

    PropertyKind GetPropertyKind() const override { return PropertyKind::Value; }

    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    int32_t lRatioWidth = -1;
    int32_t lRatioHeight = 0;
};

class CQelvoBECmDeviceFormatSettings : public Persistable<CQelvoBECmDeviceFormatSettings, SettingsGroup<CPSChoiceList>>,
                                       public CPSCommonPropertyInfo,
                                       private CPSCommonPropertyDependenciesOnChange {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmDeviceFormatSettings";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmDeviceFormatSettings();

    HRESULT OnChange(CPSDOM*, int) override { return S_OK; }

    CDSCQelvoBECmLongVector vDeviceFrameRate;
    CPSPropertiesVectorImpl vDeviceScreenSizes;
};
