/*
 * Copies a host's filter chain into a destination stream's own description, going from the
 * processor down to its filters, their zones and each zone's settings. An error in the chain or in
 * a filter's own data stops the conversion, while missing zones or settings are tolerated.
 */
#include "Qelvo2/MediaConverter/ProcessorDescription.h"

#include "Qelvo2/MediaConverter/HostText.h"
#include "platform/support/Bstr.h"
#include "platform/support/ComPtr.h"

namespace {

/// Null when the settings give no document.
std::unique_ptr<CPSDOM> ReadSettings(IZAR9MediaConverterFiltersSettings* settings)
{
    Bstr xml;
    std::unique_ptr<CPSDOM> document;
    if (settings && SUCCEEDED(settings->GetXML(xml.Put())))
        ObjectFromXMLText(document, Narrow(xml.View()));
    return document;
}

/// A zone that cannot be read is left out.
HRESULT DescribeZones(IZAR9MediaConverterFilter& filter, CZAR9StreamProcessorFilter& description)
{
    ComPtr<IZAR9MediaConverterFiltersSettingsZones> zones;
    LONG count = 0;
    // S_FALSE is a success code, so a filter without zones passes the caller's check and stays in
    // the chain.
    RETURN_HR_IF(S_FALSE, FAILED(filter.GetZones(zones.Put())) || !zones || FAILED(zones->GetZoneCount(&count)));

    for (LONG index = 0; index < count; ++index) {
        CZAR9StreamProcessorFilterZone zone;
        ComPtr<IZAR9MediaConverterFiltersSettings> settings;
        if (FAILED(zones->GetZone(index, &zone.m_rtStart, &zone.m_rtStop, settings.Put())))
            continue;
        // Settings that give no document do not drop the zone; it keeps its times.
        zone.m_ocFormatSettings.SetObject(ReadSettings(settings.Get()));
        RETURN_IF_FAILED(description.m_vZones.AddCopy(zone));
    }
    return S_OK;
}

HRESULT DescribeFilter(IZAR9MediaConverterFilter* filter, CZAR9StreamProcessorFilter& description)
{
    RETURN_IF_NULL(filter);
    Bstr name, text;
    LONG filterType = kFilterTypeNone, processorType = kProcessorTypeNone;
    RETURN_IF_FAILED(filter->GetInfo(name.Put(), text.Put(), &filterType));
    RETURN_IF_FAILED(filter->GetProcessorType(&processorType));

    description.m_wsName = name.View();
    description.m_wsDescription = text.View();
    description.m_eFilterType = filterType;
    description.m_eProcessingType = processorType;
    return DescribeZones(*filter, description);
}

} // namespace

HRESULT ConvertProcessorToStreamProcessor(CQelvoBEDestStream& stream, IZAR9MediaConverterProcessorJob* processor)
{
    LONG count = 0;
    const HRESULT counted = processor ? processor->GetFilterCount(&count) : S_OK;
    RETURN_HR_IF(counted, FAILED(counted) && counted != E_NOTIMPL); // E_NOTIMPL is this method's word for success.
    // Returns before ClearFilters, so the stream keeps the chain it had.
    RETURN_HR_IF(S_FALSE, count == 0);

    // Cleared so that new filters do not follow old ones. A later failure leaves the filters added
    // up to then, which the job's AddStreamOfKind discards together with its local stream.
    stream.oStreamProcessor.ClearFilters();
    for (LONG index = 0; index < count; ++index) {
        ComPtr<IZAR9MediaConverterFilter> filter;
        CZAR9StreamProcessorFilter description;
        RETURN_IF_FAILED(processor->GetFilter(index, filter.Put()));
        RETURN_IF_FAILED(DescribeFilter(filter.Get(), description));
        RETURN_IF_FAILED(stream.oStreamProcessor.AddFilter(description));
    }
    return S_OK;
}
