#pragma once

#include "platform/Win32.h"

#include <string>

/// Where temporary files go when there is no better place.
inline constexpr const wchar_t* kFallbackWorkFolder = kOnWindows ? L"c:\\" : L"/tmp/";

/// The user's local data folder, else the fall-back; ends in a separator.
std::wstring DefaultWorkFolder();

/// The name under which an encoder keeps the statistics of a first pass. The file goes with this object, and so does
/// whatever the encoder has put beside it under a name derived from it.
class StatisticsFile {
public:
    StatisticsFile() = default;
    StatisticsFile(const StatisticsFile&) = delete;
    ~StatisticsFile();

    /// S_FALSE when there is a name already, or when the folder's is too long and the fall-back is used.
    HRESULT MakeName(const std::wstring& folder);
    /// Empty until MakeName.
    const std::wstring& Path() const { return m_path; }

private:
    void DeleteCompanions() const;

    std::wstring m_path;
    std::wstring m_stem;
};
