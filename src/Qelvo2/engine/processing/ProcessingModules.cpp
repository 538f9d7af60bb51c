/*
 * Maps a filter type to the component that does the work and to the function that passes settings
 * to it. Both public functions search the same table, kModules, so a type has its component and
 * its settings class in one row. Configure joins a control interface to a document class, and the
 * matching Apply overload copies the values across.
 */
#include "Qelvo2/engine/processing/ProcessingModules.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/job/ProcessingSettings.h"
#include "Qelvo2/engine/job/StreamProcessor.h"

#include <zar9/filters/Transforms.h>

namespace {

void Apply(IZAR9VideoEnhancerControl& control, const ZAR9VideoEnhancerSettingsDoc& settings)
{
    // Detail enhancement is always requested, so with bMakeAutoColorBalance false the flags are
    // kEnhanceDetail alone.
    const DWORD flags = kEnhanceDetail | (settings.bMakeAutoColorBalance ? kEnhanceColorBalance : 0);
    control.SetEnhancement(settings.dwEnhancementStrength, flags, 0, 0, 0, 0);
}

void Apply(IZAR9VideoRotateControl& control, const ZAR9VideoRotatorSettingsDoc& settings)
{
    control.SetRotationMode(settings.eRotationMode);
    control.SetFillMode(settings.eFillMode);
}

void Apply(IZAR9Video3DControl& control, const ZAR9Video3DSettingsDoc& settings)
{
    // The values go over one by one as the document holds them, without a range check.
    control.SetMode(settings.eMode3D);
    control.SetFlip(settings.bFlip);
    control.SetBrightness(settings.nBrightness);
    control.SetDepthEffect(settings.nDepthEffect);
    control.SetFrameOffset(settings.nFrameOffset);
    control.SetFeatureCount(settings.nFeatureCount);
    control.SetDrawMotion(settings.bDrawMotion);
}

void Apply(IZAR9VideoStabilisationControl& control, const ZAR9VideoStabilisationSettingsDoc& settings)
{
    control.SetFeatureCount(settings.nFeatureCount);
    control.SetSecondPass(settings.bSecondPass);
    control.SetDrawMotion(settings.bDrawMotion);
    control.SetResize(settings.bResize);
    control.SetPreview(settings.bPreview);
    control.SetFastMode(settings.bFastMode);
    control.SetMode(settings.eStabMode);
    control.SetStrength(settings.eStabStrength);
    // An empty path means that none was chosen, so the module is left with what it has.
    if (!settings.bstrTempPath.empty())
        control.SetTempPath(settings.bstrTempPath.c_str());
}

// Instantiated once per module, which gives all of them the one signature that the table needs.
// Nothing is applied when the module lacks the control interface or the document is missing or of
// another class; the caller is not told.
template <class Control, class Document>
void Configure(IBaseFilter& module, const CPSDOM* document)
{
    const auto control = TryQuery<Control>(&module);
    if (const auto* settings = DomCast<Document>(document); control && settings)
        Apply(*control, *settings);
}

// The default values let a row name just a type, which then is known but has neither component nor
// settings.
struct ProcessingModule {
    int32_t filterType;
    GUID component{};
    void (*configure)(IBaseFilter& module, const CPSDOM* document) = nullptr;
};

// Listed so that a lookup succeeds with GUID_NULL instead of failing as unknown.
constexpr int32_t kFilterTypeUnassigned = 1002;

// To add a module, add a row here, an Apply overload for its control and document, and the
// document to ZoneSettings in StreamProcessor.cpp.
constexpr ProcessingModule kModules[] = {
    {kFilterTypeEnhancer, component::kVideoEnhancer,
     Configure<IZAR9VideoEnhancerControl, ZAR9VideoEnhancerSettingsDoc>},
    {kFilterTypeUnassigned},
    {kFilterTypeRotator, component::kVideoRotator, Configure<IZAR9VideoRotateControl, ZAR9VideoRotatorSettingsDoc>},
    {kFilterType3D, component::kVideo3D, Configure<IZAR9Video3DControl, ZAR9Video3DSettingsDoc>},
    {kFilterTypeStabilisation, component::kVideoStabiliser,
     Configure<IZAR9VideoStabilisationControl, ZAR9VideoStabilisationSettingsDoc>},
    {kProcessorTypeVideo},
};

const ProcessingModule* FindModule(int32_t filterType)
{
    const auto found = std::ranges::find(kModules, filterType, &ProcessingModule::filterType);
    // Compares against the end of the array, since std::ranges::find returns that position, not
    // null, for a type without a row.
    return found != std::end(kModules) ? found : nullptr;
}

} // namespace

HRESULT LookupProcessingComponentID(int32_t filterType, GUID& id)
{
    const ProcessingModule* row = FindModule(filterType);
    // The output is written on failure too, so the caller never keeps an old ID.
    id = row ? row->component : GUID_NULL;
    return row ? S_OK : E_INVALIDARG;
}

void ConfigureProcessingModule(IBaseFilter& module, const CZAR9StreamProcessorFilter& filter)
{
    const ProcessingModule* row = FindModule(filter.m_eFilterType);
    // Later zones, and the start and stop times of this one, have no influence on the module.
    const CZAR9StreamProcessorFilterZone* zone = filter.m_vZones.At(0);
    // Rows without a component have no configure function either, hence the test before the call.
    if (row && row->configure && zone)
        row->configure(module, zone->m_ocFormatSettings.GetObject());
}
