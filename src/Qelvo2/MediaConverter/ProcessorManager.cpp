/*
 * Makes the filters and processors that a host puts together into a chain. CreateFilter looks the
 * type up in a table of kinds, each with a name, a description and a maker for its settings, while
 * CreateProcessor accepts the video type alone. An unknown type gives E_NOTIMPL and a null output
 * in both.
 */
#include "Qelvo2/MediaConverter/ProcessorManager.h"

#include "Qelvo2/MediaConverter/Filter.h"
#include "Qelvo2/MediaConverter/FilterSettings.h"
#include "Qelvo2/MediaConverter/ProcessorJob.h"

namespace {

template <class Settings>
constexpr FilterKind KindOf(const wchar_t* name, const wchar_t* description)
{
    // The type comes from the settings class itself, so a row cannot pair a filter type with
    // another type's settings.
    return {Settings::kFilterType, name, description,
            []() -> ComPtr<IZAR9MediaConverterFiltersSettings> { return Make<Settings>(); }};
}

constexpr FilterKind kFilterKinds[] = {
    KindOf<CZAR9MCFVideoEnhancerSettings>(L"ZAR9 Video Enhancer", L"ZAR9 Video Enhancer processor"),
    KindOf<CZAR9MCFRotatorSettings>(L"ZAR9 Rotate", L"ZAR9 Video rotation filter"),
    KindOf<CZAR9MCF3DSettings>(L"ZAR9 3D Filter", L"ZAR9 Video 3D filter"),
    KindOf<CZAR9MCFStabilisationSettings>(L"ZAR9 Stabilisation Filter", L"ZAR9 Video Stabilisation filter"),
};

} // namespace

STDMETHODIMP CZAR9MediaConverterProcessorManager::CreateFilter(LONG filterType, IZAR9MediaConverterFilter** filter)
try {
    RETURN_IF_FAILED(HandOut(filter, nullptr));
    const FilterKind* kind = std::ranges::find(kFilterKinds, filterType, &FilterKind::type);
    // Without a match `find` returns the end of the array, which must not be dereferenced below.
    RETURN_HR_IF(E_NOTIMPL, kind == std::end(kFilterKinds));
    return Make<CZAR9MediaConverterBaseFilter>(*kind).CopyTo(filter);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterProcessorManager::CreateProcessor(LONG processorType,
                                                                  IZAR9MediaConverterProcessorJob** processor)
try {
    RETURN_IF_FAILED(HandOut(processor, nullptr));
    RETURN_HR_IF(E_NOTIMPL, processorType != ZAR9_PROCESSOR_VIDEO);
    return Make<CZAR9MediaConverterProcessorJob>(processorType).CopyTo(processor);
}
CATCH_RETURN()
