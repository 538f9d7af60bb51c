/*
 * Persists the frame rates and screen sizes of a device. One table of members feeds both the
 * property map and the item list that each object builds on construction.
 */
#include "Qelvo2/settings/DeviceFormatSettings.h"

namespace {

constexpr GroupItem kItems[] = {
    GROUP_ITEM(CQelvoBECmDeviceFormatSettings, vDeviceFrameRate),
    GROUP_ITEM(CQelvoBECmDeviceFormatSettings, vDeviceScreenSizes),
};

} // namespace

void CQelvoBECmDeviceScreenSize::BuildPropertyMap(CPSPropertyMap& map)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "dwWidth", &CQelvoBECmDeviceScreenSize::dwWidth);
    AddPropertyAccessor(map, "dwHeight", &CQelvoBECmDeviceScreenSize::dwHeight);
    AddPropertyAccessor(map, "lRatioWidth", &CQelvoBECmDeviceScreenSize::lRatioWidth);
    AddPropertyAccessor(map, "lRatioHeight", &CQelvoBECmDeviceScreenSize::lRatioHeight);
}

void CQelvoBECmDeviceFormatSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    // Registration comes with building the map, so that screen sizes can be created by class name.
    RegisterClasses<CQelvoBECmDeviceScreenSize>();
    AddDisplayMembers(map);
    AddItemAccessors(map, kItems);
}

CQelvoBECmDeviceFormatSettings::CQelvoBECmDeviceFormatSettings()
{
    BuildItemList(LocateItems(*this, kItems));
}
