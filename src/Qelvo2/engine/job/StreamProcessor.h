// The description of the processing filters between a stream's decoder and its encoder.
#pragma once

#include "Qelvo2/engine/job/FilterTypes.h"
#include "Qelvo2/engine/job/JobObject.h"
#include "Qelvo2/propsys/ObjectContainer.h"

class CZAR9StreamProcessorFilterZone : public Persistable<CZAR9StreamProcessorFilterZone> {
public:
    static constexpr std::string_view kClassName = "CZAR9StreamProcessorFilterZone";
    static void BuildPropertyMap(CPSPropertyMap& map);

    static constexpr int64_t kUnsetTime = INT64_MIN;

    bool HoldsExpectedClasses() const;

    int64_t m_rtStart = kUnsetTime;
    int64_t m_rtStop = kUnsetTime;
    CQVBPSObjectContainer m_ocFormatSettings; ///< One of the documents of ProcessingSettings.h, or nothing.
};

/// Takes no lock: one thread builds a filter, and the worker reads a copy of its own.
class CZAR9StreamProcessorFilter : public Persistable<CZAR9StreamProcessorFilter> {
public:
    static constexpr std::string_view kClassName = "CZAR9StreamProcessorFilter";
    static void BuildPropertyMap(CPSPropertyMap& map);

    bool HoldsExpectedClasses() const;

    std::wstring m_wsName; ///< Becomes the filter's name in the graph.
    std::wstring m_wsDescription;
    int32_t m_eFilterType = kFilterTypeNone;
    int32_t m_eProcessingType = kProcessorTypeNone;
    CJobList<CZAR9StreamProcessorFilterZone> m_vZones;
};

/// The filters of one stream, from the source towards the encoder.
class CZAR9StreamProcessorManager : public Persistable<CZAR9StreamProcessorManager, CJobObject> {
public:
    static constexpr std::string_view kClassName = "CZAR9StreamProcessorManager";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// Appends a copy.
    HRESULT AddFilter(const CZAR9StreamProcessorFilter& filter) { return AddCopyTo(m_vFilters, filter); }
    /// Null past the end.
    CZAR9StreamProcessorFilter* GetFilter(uint32_t index) const { return ItemAt(m_vFilters, index); }
    uint32_t GetFilterCount() const { return SizeOf(m_vFilters); }
    void ClearFilters();

    bool HoldsExpectedClasses() const;

private:
    CJobList<CZAR9StreamProcessorFilter> m_vFilters;
    int32_t m_eProcessingStreamType = -1; ///< Only carried through documents.
};

/// Makes filters, zones and their settings documents creatable by name. Any thread may call it, any number of times.
void WarmUpStreamProcessorClasses();
