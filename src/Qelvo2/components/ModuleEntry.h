#pragma once

#include "platform/DirectShow.h"

#include <span>
#include <string>
#include <vector>

/// The module of one filter class: the files that may be it, and the one that is once it has served.
/// Its manager's lock guards it.
class CComponentModuleEntry {
public:
    CComponentModuleEntry(REFCLSID clsid, std::vector<std::wstring> fileNames, std::wstring friendlyName)
        : m_clsid(clsid), m_fileNames(std::move(fileNames)), m_friendlyName(std::move(friendlyName))
    {}
    CComponentModuleEntry(const CComponentModuleEntry&) = delete;
    ~CComponentModuleEntry() { UnloadIfPossible(); }

    REFCLSID ClassId() const { return m_clsid; }
    const std::wstring& FriendlyName() const { return m_friendlyName; }

    HRESULT CreateFilter(ComPtr<IBaseFilter>& filter, std::span<const std::wstring> searchFolders);

    /// A module that does not agree, or cannot be asked, stays loaded, for good if need be: its filters may still live.
    void UnloadIfPossible();

private:
    HMODULE Load(std::span<const std::wstring> searchFolders) const;

    const CLSID m_clsid;
    const std::vector<std::wstring> m_fileNames;
    const std::wstring m_friendlyName;
    HMODULE m_module = nullptr;
};
