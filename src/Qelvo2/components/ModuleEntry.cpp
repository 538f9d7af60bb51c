#include "Qelvo2/components/ModuleEntry.h"

namespace {

LPFNCANUNLOADNOW FindCanUnloadNow(HMODULE module)
{
    return GetExport<LPFNCANUNLOADNOW>(module, "DllCanUnloadNow");
}

HRESULT CreateFilterFromLibrary(ComPtr<IBaseFilter>& filter, HMODULE module, REFCLSID clsid)
{
    RETURN_IF_NULL(module);
    const auto getClassObject = GetExport<LPFNGETCLASSOBJECT>(module, "DllGetClassObject");
    RETURN_HR_IF(E_INVALIDARG, !getClassObject || !FindCanUnloadNow(module));

    ComPtr<IClassFactory> factory;
    RETURN_IF_FAILED(getClassObject(clsid, IID_IClassFactory, factory.PutVoid()));
    RETURN_HR_IF(E_FAIL, !factory);
    RETURN_IF_FAILED(factory->CreateInstance(nullptr, IID_IBaseFilter, filter.PutVoid()));
    return filter ? S_OK : E_FAIL;
}

} // namespace

HRESULT CComponentModuleEntry::CreateFilter(ComPtr<IBaseFilter>& filter, std::span<const std::wstring> searchFolders)
{
    const HMODULE module = m_module ? m_module : Load(searchFolders);
    const HRESULT result = CreateFilterFromLibrary(filter, module, m_clsid);
    // A module that fails is searched for anew next time. It is not freed, since earlier filters of it may live.
    m_module = SUCCEEDED(result) ? module : nullptr;
    return result;
}

void CComponentModuleEntry::UnloadIfPossible()
{
    const LPFNCANUNLOADNOW canUnloadNow = m_module ? FindCanUnloadNow(m_module) : nullptr;
    if (canUnloadNow && canUnloadNow() == S_OK)
        FreeLibrary(std::exchange(m_module, nullptr));
}

HMODULE CComponentModuleEntry::Load(std::span<const std::wstring> searchFolders) const
{
    for (const std::wstring& fileName : m_fileNames) {
        for (const std::wstring& folder : searchFolders) {
            if (const HMODULE module = LoadLibraryW((folder + fileName).c_str()))
                return module;
        }
        if (const HMODULE module = LoadLibraryW(fileName.c_str()))
            return module;
    }
    return nullptr;
}
