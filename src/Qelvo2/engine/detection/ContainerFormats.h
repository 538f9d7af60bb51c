// Which filters open a file, by its extension. Filters are named by class ID or component ID.
#pragma once

#include <zar9/Com.h>

#include <string_view>
#include <vector>

struct CFilterChain {
    void Clear() { *this = {}; }

    /// GUID_NULL when the filters load the file themselves. Behind a source only the first filter counts.
    GUID source{};
    std::vector<GUID> filters;
};

/// One family of containers.
struct CContainerFormatRecord {
    int32_t GetExtensionCount() const { return int32_t(extensions.size()); }
    int32_t GetFilterChainCount() const { return int32_t(chains.size()); }
    /// "ERROR" outside the list.
    std::wstring_view GetExtension(int32_t index) const;
    /// An empty chain outside the list.
    const CFilterChain& GetFilterChain(int32_t index) const;

    bool HasExtension(std::wstring_view extension) const;

    std::vector<std::wstring_view> extensions; ///< In lower case, without the dot.
    GUID kind{};                               ///< The source type to report; GUID_NULL for most media files.
    std::vector<CFilterChain> chains;          ///< Alternatives, the best first.
};

class CContainerFormatTable {
public:
    CContainerFormatTable();

    int32_t GetRecordCount() const { return int32_t(m_records.size()); }
    /// An empty record outside the table.
    const CContainerFormatRecord& GetRecord(int32_t index) const;

    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::vector<CContainerFormatRecord> m_records;
};
