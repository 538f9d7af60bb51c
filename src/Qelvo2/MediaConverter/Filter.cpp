/*
 * Keeps the host's description of a filter: the fixed texts of its kind and a list of zones, each
 * with a start, an end and a settings object. Zones are addressed by position, and the list is
 * read and changed under one lock. Settings objects are shared by reference, so what a host
 * changes through a pointer from AddZone or GetZone also changes the stored zone.
 */
#include "Qelvo2/MediaConverter/Filter.h"

#include "Qelvo2/engine/job/FilterTypes.h"
#include "platform/support/Bstr.h"

// Each out pointer may be null when the host does not want that value.
STDMETHODIMP CZAR9MediaConverterBaseFilter::GetInfo(BSTR* name, BSTR* description, LONG* filterType)
{
    if (name)
        RETURN_IF_FAILED(CopyToBstr(m_kind.name, name));
    if (description)
        RETURN_IF_FAILED(CopyToBstr(m_kind.description, description));
    HandOutIfAsked(filterType, m_kind.type);
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::GetDefaultSettings(Settings** settings)
{
    RETURN_IF_FAILED(HandOut(settings, nullptr));
    return E_ACCESSDENIED;
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::AddZone(LONGLONG start, LONGLONG end, Settings** settings)
try {
    RETURN_IF_FAILED(HandOut(settings, nullptr));
    const AutoLock lock(m_lock);
    m_zones.push_back({m_kind.makeSettings(), start, end});
    return m_zones.back().settings.CopyTo(settings);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::SetZone(ULONG index, LONGLONG start, LONGLONG end,
                                                              Settings* settings)
{
    RETURN_IF_NULL(settings);
    // Starting from the none type means that settings which succeed without reporting a type do
    // not match by chance. The check runs before the lock is taken, as it calls into an object the
    // host supplied.
    LONG type = kFilterTypeNone;
    RETURN_HR_IF(E_INVALIDARG, FAILED(settings->GetFilterType(&type)) || type != m_kind.type);

    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_INVALIDARG, index >= m_zones.size());
    m_zones[index] = {settings, start, end};
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::GetZone(ULONG index, LONGLONG* start, LONGLONG* end,
                                                              Settings** settings)
{
    const AutoLock lock(m_lock);
    // With two zones, indexes 0 and 1 pass and 2 is refused.
    RETURN_HR_IF(E_INVALIDARG, index >= m_zones.size());
    const SettingsZone& zone = m_zones[index];
    HandOutIfAsked(start, zone.start);
    HandOutIfAsked(end, zone.end);
    return settings ? zone.settings.CopyTo(settings) : S_OK;
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::GetZoneCount(LONG* count)
{
    const AutoLock lock(m_lock);
    return HandOut(count, m_zones.size());
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::RemoveZone(ULONG index)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_INVALIDARG, index >= m_zones.size());
    // Later zones move down by one: after removing index 0, the former zone 1 is zone 0.
    m_zones.erase(m_zones.begin() + index);
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::InsertZone(ULONG index, LONGLONG, LONGLONG, Settings** settings)
{
    RETURN_IF_FAILED(HandOut(settings, nullptr));
    const AutoLock lock(m_lock);
    // Inserting is not offered, but a bad index is still told apart. An index equal to the count
    // is also bad.
    return index < m_zones.size() ? E_NOTIMPL : E_INVALIDARG;
}

STDMETHODIMP CZAR9MediaConverterFiltersSettingsZones::RemoveAllZones()
{
    const AutoLock lock(m_lock);
    m_zones.clear();
    return S_OK;
}
