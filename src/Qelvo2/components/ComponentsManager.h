#pragma once

#include "platform/DirectShow.h"
#include "platform/support/ComPtr.h"
#include "platform/support/Lock.h"

#include <memory>
#include <string>
#include <vector>

class CComponentModuleEntry;

/// Creates filters from module files in its search folders, registered or not, and through COM when that fails.
/// Safe from any thread; filters are created one at a time.
class CZAR9ComponentsManager {
public:
    explicit CZAR9ComponentsManager(bool registerModules = true);
    ~CZAR9ComponentsManager();

    /// `id` is a component ID or a class ID. A failure is that of CoCreateInstance, or E_INVALIDARG for GUID_NULL.
    HRESULT CreateFilter(ComPtr<IBaseFilter>& filter, REFGUID id);

    /// `componentId` when it is a known one, else `defaultClsid`.
    GUID ResolveComponentID(REFGUID componentId, REFCLSID defaultClsid) const;

    /// Null for a class without a module, and so for any component ID. The text lives as long as the manager.
    const wchar_t* GetModuleFriendlyName(REFCLSID clsid) const;

    /// Names the files that may hold a class; the second and third may be null. S_FALSE when it already has some.
    HRESULT RegisterModule(REFCLSID clsid, const wchar_t* fileName1, const wchar_t* fileName2, const wchar_t* fileName3,
                           const wchar_t* friendlyName);

    HRESULT AddSearchFolder(const wchar_t* folder);
    HRESULT GetSearchFolder(LONG index, BSTR* folder) const;
    HRESULT GetSearchFolderCount(LONG* count) const;
    /// These two also unload the modules that are not in use, which are then searched for anew.
    HRESULT ClearSearchFolders();
    HRESULT ResetSearchFolders();

private:
    HRESULT CreateFilterFromModule(ComPtr<IBaseFilter>& filter, REFCLSID clsid);
    CComponentModuleEntry* FindModule(REFCLSID clsid) const;
    void AddDefaultSearchFolders();

    mutable CriticalSection m_lock;
    std::vector<std::unique_ptr<CComponentModuleEntry>> m_modules;
    std::vector<std::wstring> m_searchFolders;
};

CZAR9ComponentsManager& GetComponentsManager();
