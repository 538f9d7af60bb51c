#include "Qelvo2/components/ComponentsManager.h"

#include "Qelvo2/components/ComponentTable.h"
#include "Qelvo2/components/ModuleEntry.h"
#include "Qelvo2/propsys/PathUtilities.h"
#include "platform/support/Bstr.h"
#include "platform/support/Path.h"

namespace {

/// Empty when the system has no folder for common program files.
std::wstring CommonModulesFolder()
{
    wchar_t common[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, common, CSIDL_PROGRAM_FILES_COMMON, FALSE) || !*common)
        return {};
    return WithTrailingSeparator(common) + L"ZAR9" + kPathSeparator + L"2.0" + kPathSeparator;
}

/// Objects that are alive when static ones are destroyed mean that the process is ending under them. Their threads may
/// still use the manager, or have been killed holding its lock, so then it is left alone.
struct ManagerOwner {
    ~ManagerOwner()
    {
        if (CanUnloadModule())
            delete manager;
    }

    CZAR9ComponentsManager* const manager = new CZAR9ComponentsManager;
};

} // namespace

CZAR9ComponentsManager::CZAR9ComponentsManager(bool registerModules)
{
    for (const CComponentIDRecord& record : CComponentIDTable::Records()) {
        const auto& [first, second, third] = record.fileNames;
        if (registerModules && first)
            RegisterModule(record.clsid, first, second, third, record.friendlyName);
    }
    AddDefaultSearchFolders();
}

CZAR9ComponentsManager::~CZAR9ComponentsManager() = default;

HRESULT CZAR9ComponentsManager::CreateFilter(ComPtr<IBaseFilter>& filter, REFGUID id)
{
    const AutoLock lock(m_lock);
    filter.Reset();
    RETURN_HR_IF(E_INVALIDARG, id == GUID_NULL);

    // The class of a component gets a second attempt.
    const CComponentIDRecord* record = CComponentIDTable::Find(id);
    if (record && SUCCEEDED(CreateFilterFromModule(filter, record->clsid)) && filter)
        return S_OK;
    return CreateFilterFromModule(filter, record ? record->clsid : id);
}

GUID CZAR9ComponentsManager::ResolveComponentID(REFGUID componentId, REFCLSID defaultClsid) const
{
    return CComponentIDTable::Find(componentId) ? componentId : defaultClsid;
}

const wchar_t* CZAR9ComponentsManager::GetModuleFriendlyName(REFCLSID clsid) const
{
    const AutoLock lock(m_lock);
    const CComponentModuleEntry* entry = FindModule(clsid);
    return entry ? entry->FriendlyName().c_str() : nullptr;
}

HRESULT CZAR9ComponentsManager::RegisterModule(REFCLSID clsid, const wchar_t* fileName1, const wchar_t* fileName2,
                                               const wchar_t* fileName3, const wchar_t* friendlyName)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(S_FALSE, FindModule(clsid));
    RETURN_HR_IF(E_INVALIDARG, clsid == GUID_NULL || !fileName1 || !friendlyName);

    std::vector<std::wstring> fileNames;
    for (const wchar_t* fileName : {fileName1, fileName2, fileName3}) {
        if (fileName)
            fileNames.emplace_back(fileName);
    }
    m_modules.push_back(std::make_unique<CComponentModuleEntry>(clsid, std::move(fileNames), friendlyName));
    return S_OK;
}

HRESULT CZAR9ComponentsManager::AddSearchFolder(const wchar_t* folder)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(folder);
    RETURN_HR_IF(E_INVALIDARG, !DirectoryExists(folder));
    m_searchFolders.push_back(WithTrailingSeparator(folder));
    return S_OK;
}

HRESULT CZAR9ComponentsManager::GetSearchFolder(LONG index, BSTR* folder) const
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(folder);
    *folder = nullptr;
    RETURN_HR_IF(E_INVALIDARG, index < 0 || index >= std::ssize(m_searchFolders));
    return CopyToBstr(m_searchFolders[index], folder);
}

HRESULT CZAR9ComponentsManager::GetSearchFolderCount(LONG* count) const
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(count);
    *count = static_cast<LONG>(m_searchFolders.size());
    return S_OK;
}

HRESULT CZAR9ComponentsManager::ClearSearchFolders()
{
    const AutoLock lock(m_lock);
    m_searchFolders.clear();
    for (const auto& entry : m_modules)
        entry->UnloadIfPossible();
    return S_OK;
}

HRESULT CZAR9ComponentsManager::ResetSearchFolders()
{
    const AutoLock lock(m_lock);
    ClearSearchFolders();
    AddDefaultSearchFolders();
    return S_OK;
}

HRESULT CZAR9ComponentsManager::CreateFilterFromModule(ComPtr<IBaseFilter>& filter, REFCLSID clsid)
{
    CComponentModuleEntry* entry = FindModule(clsid);
    if (!entry || FAILED(entry->CreateFilter(filter, m_searchFolders)))
        RETURN_IF_FAILED(CreateComInstance(clsid, filter));
    return S_OK;
}

CComponentModuleEntry* CZAR9ComponentsManager::FindModule(REFCLSID clsid) const
{
    for (const auto& entry : m_modules) {
        if (entry->ClassId() == clsid)
            return entry.get();
    }
    return nullptr;
}

void CZAR9ComponentsManager::AddDefaultSearchFolders()
{
    if (std::wstring folder; SUCCEEDED(GetModuleFolder(folder)))
        m_searchFolders.push_back(folder);
    if (const std::wstring folder = CommonModulesFolder(); DirectoryExists(folder.c_str()))
        m_searchFolders.push_back(folder);
    if (std::wstring folder; SUCCEEDED(GetExecutableFolder(folder)))
        m_searchFolders.push_back(folder);
}

CZAR9ComponentsManager& GetComponentsManager()
{
    static const ManagerOwner owner;
    return *owner.manager;
}
