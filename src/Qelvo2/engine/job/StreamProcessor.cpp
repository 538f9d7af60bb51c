/*
 * Registers the classes that a description of processing filters is made of, and checks that a
 * description holds no others. Both follow the nesting of manager, filter, zone and settings
 * document. On the way down, each BuildPropertyMap registers the classes its own members may hold,
 * and each HoldsExpectedClasses asks the level below.
 */
#include "Qelvo2/engine/job/StreamProcessor.h"

#include "Qelvo2/engine/job/ProcessingSettings.h"

namespace {

// Keeps registration and check on one list of types, so a document added to ZoneSettings is
// covered by both.
template <class... Documents>
struct DocumentClasses {
    static void Register() { RegisterClasses<Documents...>(); }
    // The fold stops at the first class that the object can be cast to.
    static bool Include(const CPSDOM* object) { return (DomCast<Documents>(object) || ...); }
};

using ZoneSettings = DocumentClasses<ZAR9VideoEnhancerSettingsDoc, ZAR9VideoRotatorSettingsDoc, ZAR9Video3DSettingsDoc,
                                     ZAR9VideoStabilisationSettingsDoc>;

} // namespace

void CZAR9StreamProcessorFilterZone::BuildPropertyMap(CPSPropertyMap& map)
{
    WarmUpObjectContainer();
    ZoneSettings::Register();
    AddPropertyAccessor(map, "m_rtStart", &CZAR9StreamProcessorFilterZone::m_rtStart);
    AddPropertyAccessor(map, "m_rtStop", &CZAR9StreamProcessorFilterZone::m_rtStop);
    AddPropertyAccessor(map, "m_ocFormatSettings", &CZAR9StreamProcessorFilterZone::m_ocFormatSettings);
}

// An empty container passes. Whether the document suits the filter's m_eFilterType is not tested
// here; Configure in ProcessingModules.cpp ignores one of another class.
bool CZAR9StreamProcessorFilterZone::HoldsExpectedClasses() const
{
    const CPSDOM* settings = m_ocFormatSettings.GetObject();
    return !settings || ZoneSettings::Include(settings);
}

void CZAR9StreamProcessorFilter::BuildPropertyMap(CPSPropertyMap& map)
{
    RegisterClasses<CZAR9StreamProcessorFilterZone>();
    AddPropertyAccessor(map, "m_wsName", &CZAR9StreamProcessorFilter::m_wsName);
    AddPropertyAccessor(map, "m_wsDescription", &CZAR9StreamProcessorFilter::m_wsDescription);
    AddPropertyAccessor(map, "m_eFilterType", &CZAR9StreamProcessorFilter::m_eFilterType);
    AddPropertyAccessor(map, "m_eProcessingType", &CZAR9StreamProcessorFilter::m_eProcessingType);
    AddPropertyAccessor(map, "m_vZones", &CZAR9StreamProcessorFilter::m_vZones);
}

// A filter without a fitting zone is caught here, but its type and names are not looked at.
bool CZAR9StreamProcessorFilter::HoldsExpectedClasses() const
{
    return m_vZones.HoldsOnlyItems(&CZAR9StreamProcessorFilterZone::HoldsExpectedClasses);
}

void CZAR9StreamProcessorManager::BuildPropertyMap(CPSPropertyMap& map)
{
    WarmUpStreamProcessorClasses();
    AddPropertyAccessor(map, "m_vFilters", &CZAR9StreamProcessorManager::m_vFilters);
    AddPropertyAccessor(map, "m_eProcessingStreamType", &CZAR9StreamProcessorManager::m_eProcessingStreamType);
}

void CZAR9StreamProcessorManager::ClearFilters()
{
    const auto lock = Lock();
    m_vFilters.RemoveAllItems();
}

// The lock covers the whole descent, as filters and zones take none themselves.
bool CZAR9StreamProcessorManager::HoldsExpectedClasses() const
{
    const auto lock = Lock();
    return m_vFilters.HoldsOnlyItems(&CZAR9StreamProcessorFilter::HoldsExpectedClasses);
}

void WarmUpStreamProcessorClasses()
{
    // Names only the filter class; zones and documents are registered by the BuildPropertyMap
    // methods of filter and zone.
    RegisterClasses<CZAR9StreamProcessorFilter>();
}
