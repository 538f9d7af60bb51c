// The host's model of a video-processing filter. Nothing here touches a graph.
#pragma once

#include "Qelvo2/MediaConverter/PublicObject.h"
#include "platform/support/Lock.h"

#include <zar9/Processing.h>

#include <vector>

/// All that one kind of filter differs in from the others.
struct FilterKind {
    LONG type;
    const wchar_t* name;
    const wchar_t* description;
    // AddZone calls this for each new zone, which makes the settings match the type that SetZone
    // later compares.
    ComPtr<IZAR9MediaConverterFiltersSettings> (*makeSettings)();
};

// The zones of one filter in the order they were added. An index is only a position and may mean
// another zone after RemoveZone.
class CZAR9MediaConverterFiltersSettingsZones : public Implements<CMCUnknown, IZAR9MediaConverterFiltersSettingsZones> {
public:
    using Settings = IZAR9MediaConverterFiltersSettings;

    explicit CZAR9MediaConverterFiltersSettingsZones(const FilterKind& kind) : m_kind(kind) {}

    STDMETHODIMP GetDefaultSettings(Settings** settings) override;
    // No default settings are kept, so a valid pointer is refused with the same code that
    // GetDefaultSettings returns.
    STDMETHODIMP SetDefaultSettings(Settings* settings) override { return settings ? E_ACCESSDENIED : E_POINTER; }
    STDMETHODIMP AddZone(LONGLONG start, LONGLONG end, Settings** settings) override;
    STDMETHODIMP SetZone(ULONG index, LONGLONG start, LONGLONG end, Settings* settings) override;
    STDMETHODIMP GetZone(ULONG index, LONGLONG* start, LONGLONG* end, Settings** settings) override;
    STDMETHODIMP GetZoneCount(LONG* count) override;
    STDMETHODIMP RemoveZone(ULONG index) override;
    STDMETHODIMP InsertZone(ULONG index, LONGLONG, LONGLONG, Settings** settings) override;
    STDMETHODIMP RemoveAllZones() override;

private:
    // Holds a counted reference to the settings, so they live on in the zone after the host
    // releases its own pointer.
    struct SettingsZone {
        ComPtr<Settings> settings;
        LONGLONG start;
        LONGLONG end;
    };

    // Held by reference, so the kind must outlive this list, even where a host keeps the list
    // longer than the filter.
    const FilterKind& m_kind;
    CriticalSection m_lock;
    std::vector<SettingsZone> m_zones;
};

// Joins a fixed kind to one zone list, which is made in the constructor and is never exchanged.
// Each GetZones call therefore returns the same list, and changes made through it are changes to
// this filter.
class CZAR9MediaConverterBaseFilter : public Implements<CMCUnknown, IZAR9MediaConverterFilter> {
public:
    using Zones = IZAR9MediaConverterFiltersSettingsZones;

    explicit CZAR9MediaConverterBaseFilter(const FilterKind& kind)
        : m_kind(kind), m_zones(Make<CZAR9MediaConverterFiltersSettingsZones>(kind))
    {}

    STDMETHODIMP GetInfo(BSTR* name, BSTR* description, LONG* filterType) override;
    STDMETHODIMP GetZones(Zones** zones) override { return m_zones.CopyTo(zones); }
    STDMETHODIMP SetZones(Zones*) override { return E_NOTIMPL; }
    STDMETHODIMP GetProcessorType(LONG* type) override { return HandOut(type, ZAR9_PROCESSOR_VIDEO); }

private:
    const FilterKind& m_kind;
    const ComPtr<Zones> m_zones;
};
