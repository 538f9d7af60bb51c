#include "Qelvo2/propsys/PathUtilities.h"

#include "platform/support/Module.h"
#include "platform/support/Path.h"
#include "platform/support/Result.h"

#include <cwctype>

namespace {

std::wstring InCase(std::wstring_view text, CaseMode mode)
{
    std::wstring converted(text);
    for (wchar_t& character : converted) {
        if (mode == CaseMode::Lower)
            character = static_cast<wchar_t>(std::towlower(character));
        else if (mode == CaseMode::Upper)
            character = static_cast<wchar_t>(std::towupper(character));
    }
    return converted;
}

/// With its dot; empty when there is none.
std::wstring_view ExtensionOf(std::wstring_view path)
{
    const std::wstring_view name = FileNameOf(path);
    return name.substr(std::min(name.rfind(L'.'), name.size()));
}

HRESULT StoreUnlessEmpty(std::wstring& out, std::wstring_view text, CaseMode mode)
{
    out = InCase(text, mode);
    return out.empty() ? E_FAIL : S_OK;
}

std::wstring PathOfThisModule()
{
    const HMODULE module = GetThisModule();
    return module ? GetModulePath(module) : std::wstring();
}

} // namespace

bool DirectoryExists(const wchar_t* path)
{
    const DWORD attributes = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HRESULT GetFileExtension(std::wstring& out, std::wstring_view path, bool withDot, CaseMode mode)
{
    std::wstring_view extension = ExtensionOf(path);
    if (!withDot && !extension.empty())
        extension.remove_prefix(1);
    out = InCase(extension, mode);
    RETURN_HR_IF(E_INVALIDARG, path.empty());
    return out.empty() ? S_FALSE : S_OK;
}

HRESULT ChangeFileExtension(std::wstring& path, std::wstring_view extension)
{
    RETURN_HR_IF(E_INVALIDARG, path.empty() || extension.find_first_of(L"\\/:") != extension.npos);
    path.resize(path.size() - ExtensionOf(path).size());
    RETURN_HR_IF(S_FALSE, extension.empty());
    path.append(extension.starts_with(L'.') ? L"" : L".").append(extension);
    return S_OK;
}

HRESULT GetFileNameFromPath(std::wstring& out, std::wstring_view path, bool withExtension, CaseMode mode)
{
    std::wstring_view name = FileNameOf(path);
    const bool endsInSeparator = name.empty() && !path.empty();
    if (!withExtension)
        name.remove_suffix(ExtensionOf(name).size());
    out = InCase(name, mode);
    return endsInSeparator ? E_FAIL : S_OK;
}

HRESULT GetModuleFilePath(std::wstring& out, CaseMode mode, bool fullPath)
{
    const std::wstring path = PathOfThisModule();
    return StoreUnlessEmpty(out, fullPath ? std::wstring_view(path) : FileNameOf(path), mode);
}

HRESULT GetModuleFolder(std::wstring& out, CaseMode mode)
{
    return StoreUnlessEmpty(out, FolderOf(PathOfThisModule()), mode);
}

HRESULT GetExecutableFolder(std::wstring& out, CaseMode mode)
{
    return StoreUnlessEmpty(out, FolderOf(GetModulePath(nullptr)), mode);
}
