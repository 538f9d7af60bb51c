// Video processing: the manager makes filters and a processor job that chains them; a filter's zones hold its settings.
#pragma once

#include <zar9/ProcessingSettings.h>

inline constexpr CLSID CLSID_ZAR9MediaConverterProcessorManager = "{9B3AB24F-7EE6-4EA8-8043-4014696A71A1}"_guid;

enum ZAR9ProcessorType : LONG { ZAR9_PROCESSOR_VIDEO = 1 };

/// The conversion applies the first zone's settings to the whole stream; start and end are only carried along.
ZAR9_INTERFACE_ID(IZAR9MediaConverterFiltersSettingsZones, "{36742C5A-3981-414D-907F-EFAB298F9E45}")
struct IZAR9MediaConverterFiltersSettingsZones : IUnknown {
    /// E_ACCESSDENIED.
    virtual HRESULT STDMETHODCALLTYPE GetDefaultSettings(IZAR9MediaConverterFiltersSettings** settings) = 0;
    /// E_ACCESSDENIED.
    virtual HRESULT STDMETHODCALLTYPE SetDefaultSettings(IZAR9MediaConverterFiltersSettings* settings) = 0;
    /// Appends a zone and hands out its new settings object for editing.
    virtual HRESULT STDMETHODCALLTYPE AddZone(LONGLONG start, LONGLONG end,
                                              IZAR9MediaConverterFiltersSettings** settings) = 0;
    /// Replaces a zone's times and settings object; E_INVALIDARG for settings of another filter type.
    virtual HRESULT STDMETHODCALLTYPE SetZone(ULONG index, LONGLONG start, LONGLONG end,
                                              IZAR9MediaConverterFiltersSettings* settings) = 0;
    /// Each pointer may be null.
    virtual HRESULT STDMETHODCALLTYPE GetZone(ULONG index, LONGLONG* start, LONGLONG* end,
                                              IZAR9MediaConverterFiltersSettings** settings) = 0;
    /// The number of zones, at first 0.
    virtual HRESULT STDMETHODCALLTYPE GetZoneCount(LONG* count) = 0;
    /// Later zones move down by one.
    virtual HRESULT STDMETHODCALLTYPE RemoveZone(ULONG index) = 0;
    /// E_NOTIMPL for a valid index.
    virtual HRESULT STDMETHODCALLTYPE InsertZone(ULONG index, LONGLONG start, LONGLONG end,
                                                 IZAR9MediaConverterFiltersSettings** settings) = 0;
    /// Settings objects that the host still holds stay usable.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllZones() = 0;
};

ZAR9_INTERFACE_ID(IZAR9MediaConverterFilter, "{0C0D0E9A-90B7-40B3-95C7-0B7521BE6A09}")
struct IZAR9MediaConverterFilter : IUnknown {
    /// The filter's texts and ZAR9FilterType. Each pointer may be null.
    virtual HRESULT STDMETHODCALLTYPE GetInfo(BSTR* name, BSTR* description, LONG* filterType) = 0;
    /// The filter's one list of zones.
    virtual HRESULT STDMETHODCALLTYPE GetZones(IZAR9MediaConverterFiltersSettingsZones** zones) = 0;
    /// E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE SetZones(IZAR9MediaConverterFiltersSettingsZones* zones) = 0;
    /// A ZAR9ProcessorType.
    virtual HRESULT STDMETHODCALLTYPE GetProcessorType(LONG* type) = 0;
};

/// A chain of filters; the first one sees the decoded picture first.
ZAR9_INTERFACE_ID(IZAR9MediaConverterProcessorJob, "{4A0C9775-97DF-4611-84F5-3FD3EDFBE64F}")
struct IZAR9MediaConverterProcessorJob : IUnknown {
    /// Appends a filter of this job's processor type.
    virtual HRESULT STDMETHODCALLTYPE AddFilter(IZAR9MediaConverterFilter* filter) = 0;
    /// The filter at a place in the chain.
    virtual HRESULT STDMETHODCALLTYPE GetFilter(LONG index, IZAR9MediaConverterFilter** filter) = 0;
    /// Inserts a filter before an existing one.
    virtual HRESULT STDMETHODCALLTYPE InsertFilter(LONG index, IZAR9MediaConverterFilter* filter) = 0;
    /// Swaps a filter with the one before it; S_FALSE for the first, E_ACCESSDENIED in an empty chain.
    virtual HRESULT STDMETHODCALLTYPE MoveFilterUp(LONG index) = 0;
    /// Swaps a filter with the one after it; S_FALSE for the last, E_ACCESSDENIED in an empty chain.
    virtual HRESULT STDMETHODCALLTYPE MoveFilterDown(LONG index) = 0;
    /// Writes the number of filters. Returns E_NOTIMPL on success.
    virtual HRESULT STDMETHODCALLTYPE GetFilterCount(LONG* count) = 0;
    /// E_INVALIDARG, and removes nothing: use RemoveFilterAt.
    virtual HRESULT STDMETHODCALLTYPE RemoveFilter(IZAR9MediaConverterFilter* filter) = 0;
    /// Takes a filter out of the chain.
    virtual HRESULT STDMETHODCALLTYPE RemoveFilterAt(LONG index) = 0;
    /// IZAR9MediaConverterFilter::GetInfo of a filter in the chain.
    virtual HRESULT STDMETHODCALLTYPE GetFilterInfo(LONG index, BSTR* name, BSTR* description, LONG* filterType) = 0;
    /// A ZAR9ProcessorType.
    virtual HRESULT STDMETHODCALLTYPE GetProcessorType(LONG* processorType) = 0;
    /// Empties the chain.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllFilters() = 0;
};

ZAR9_INTERFACE_ID(IZAR9MediaConverterProcessorManager, "{84965CA8-35BD-4DDC-8285-F75005CE4FFC}")
struct IZAR9MediaConverterProcessorManager : IUnknown {
    /// A new filter of a ZAR9FilterType; E_NOTIMPL for any other number.
    virtual HRESULT STDMETHODCALLTYPE CreateFilter(LONG filterType, IZAR9MediaConverterFilter** filter) = 0;
    /// A new, empty chain of a ZAR9ProcessorType; E_NOTIMPL for any other number.
    virtual HRESULT STDMETHODCALLTYPE CreateProcessor(LONG processorType,
                                                      IZAR9MediaConverterProcessorJob** processor) = 0;
};
