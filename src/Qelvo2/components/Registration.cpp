#include "Qelvo2/components/Registration.h"

#include "Qelvo2/propsys/PathUtilities.h"
#include "platform/support/Path.h"
#include "platform/support/Registry.h"
#include "platform/support/Text.h"

#include <vector>

namespace {

struct RegistryText {
    std::wstring key;
    std::wstring text;
    const WCHAR* valueName = nullptr;
};

/// An empty ProgID is none: as a key it would be the root itself.
bool IsGiven(const WCHAR* progId)
{
    return progId && *progId;
}

std::wstring TypeLibKey(REFGUID libraryId)
{
    return L"TypeLib\\" + GuidToText(libraryId);
}

std::vector<RegistryText> TextsFor(const MCObjectEntry& entry, const std::wstring& modulePath)
{
    const std::wstring classKey = ClassKey(*entry.clsid);
    std::vector<RegistryText> texts = {{classKey, entry.friendlyName}};
    if (modulePath.ends_with(L"exe")) {
        texts.push_back({classKey + L"\\LocalServer32", modulePath});
    } else {
        texts.push_back({classKey + L"\\InProcServer32", modulePath});
        texts.push_back({classKey + L"\\InProcServer32", L"Both", L"ThreadingModel"});
    }

    const auto addProgId = [&](const WCHAR* subkey, const std::wstring& progId) {
        texts.push_back({classKey + subkey, progId});
        texts.push_back({progId, entry.friendlyName});
        texts.push_back({progId + L"\\CLSID", GuidToText(*entry.clsid)});
    };
    if (IsGiven(entry.progId))
        addProgId(L"\\ProgID", entry.progId);
    if (IsGiven(entry.versionIndependentProgId))
        addProgId(L"\\VersionIndependentProgID", entry.versionIndependentProgId);

    if (entry.libraryId) {
        texts.push_back({classKey + L"\\TypeLib", GuidToText(*entry.libraryId)});
        texts.push_back({TypeLibKey(*entry.libraryId) + L"\\1.0", entry.friendlyName});
        texts.push_back({TypeLibKey(*entry.libraryId) + L"\\1.0\\0\\win32", modulePath});
    }
    return texts;
}

void DeleteRegistryTree(const std::wstring& key)
{
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
}

HRESULT LoadModuleTypeLib(HMODULE module, std::wstring_view index, std::wstring& path, ComPtr<ITypeLib>& library)
{
    const std::wstring modulePath = GetModulePath(module);
    RETURN_HR_IF(ResultFromLastError(), modulePath.empty());
    path = modulePath + std::wstring(index);
    if (SUCCEEDED(LoadTypeLib(path.c_str(), library.Put())))
        return S_OK;
    path = modulePath;
    ChangeFileExtension(path, L"tlb");
    return LoadTypeLib(path.c_str(), library.Put());
}

} // namespace

HRESULT RegisterComClass(HMODULE module, const MCObjectEntry& entry)
{
    const std::wstring modulePath = GetModulePath(module);
    RETURN_HR_IF(E_FAIL, modulePath.empty());
    for (const auto& [key, text, valueName] : TextsFor(entry, modulePath))
        RETURN_HR_IF(E_FAIL, FAILED(SetRegistryText(key, valueName, text)));
    return S_OK;
}

HRESULT UnregisterComClass(const MCObjectEntry& entry)
{
    DeleteRegistryTree(ClassKey(*entry.clsid));
    for (const WCHAR* progId : {entry.versionIndependentProgId, entry.progId}) {
        if (IsGiven(progId))
            DeleteRegistryTree(progId);
    }
    if (entry.libraryId)
        DeleteRegistryTree(TypeLibKey(*entry.libraryId));
    return S_OK;
}

HRESULT RegisterModuleTypeLib(HMODULE module, std::wstring_view index)
{
    std::wstring path;
    ComPtr<ITypeLib> library;
    RETURN_IF_FAILED(LoadModuleTypeLib(module, index, path, library));
    std::wstring helpFolder(FolderOf(GetModulePath(module)));
    return RegisterTypeLib(library.Get(), path.data(), helpFolder.data());
}

HRESULT UnregisterModuleTypeLib(HMODULE module, std::wstring_view index)
{
    std::wstring path;
    ComPtr<ITypeLib> library;
    RETURN_IF_FAILED(LoadModuleTypeLib(module, index, path, library));

    TLIBATTR* borrowed = nullptr;
    RETURN_IF_FAILED(library->GetLibAttr(&borrowed));
    const TLIBATTR attributes = *borrowed;
    library->ReleaseTLibAttr(borrowed);
    library.Reset();
    return UnRegisterTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum, attributes.lcid,
                             attributes.syskind);
}
