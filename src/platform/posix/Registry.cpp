#include "platform/posix/Errors.h"
#include "platform/posix/UserFolders.h"
#include "platform/support/Text.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

/// A key is a folder. Its values are the files in it, whose names begin with "=".
struct RegistryKey {
    fs::path folder;
};

namespace {

/// Lower case, and nothing that could lead out of the folder or pass for a value.
std::string FileNameFor(std::wstring_view name)
{
    std::string fileName;
    for (const unsigned char byte : Narrow(name)) {
        if (byte >= 'A' && byte <= 'Z')
            fileName += static_cast<char>(byte - 'A' + 'a');
        else if (std::strchr("/%=", byte) || (byte == '.' && fileName.empty()))
            fileName += FormatText("%%%02x", byte);
        else
            fileName += static_cast<char>(byte);
    }
    return fileName;
}

fs::path RootFolder()
{
    if (const char* chosen = std::getenv("ZAR9_REGISTRY"))
        return chosen;
    const std::string configuration = UserFolder("XDG_CONFIG_HOME", "/.config");
    return fs::path(configuration.empty() ? "/etc" : configuration) / "zar9/registry";
}

fs::path KeyFolder(HKEY parent, LPCWSTR name = nullptr)
{
    fs::path folder = parent == HKEY_CLASSES_ROOT ? RootFolder() : parent->folder;
    std::wistringstream levels(name ? name : L"");
    for (std::wstring level; std::getline(levels, level, L'\\');)
        folder /= FileNameFor(level);
    return folder;
}

fs::path ValueFile(HKEY key, LPCWSTR name)
{
    return KeyFolder(key) / ("=" + FileNameFor(name ? name : L""));
}

} // namespace

LSTATUS RegCreateKeyExW(HKEY parent, LPCWSTR name, DWORD, LPWSTR, DWORD, REGSAM access, void*, HKEY* key, DWORD*)
{
    std::error_code error;
    fs::create_directories(KeyFolder(parent, name), error);
    return error ? ErrorFromErrno(error.value()) : RegOpenKeyExW(parent, name, 0, access, key);
}

LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR name, DWORD, REGSAM, HKEY* key)
{
    std::error_code error;
    const fs::path folder = KeyFolder(parent, name);
    *key = fs::is_directory(folder, error) ? new RegistryKey{folder} : nullptr;
    return *key ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key != HKEY_CLASSES_ROOT)
        delete key;
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteTreeW(HKEY parent, LPCWSTR name)
{
    // Without a name Windows empties the parent, which nothing here should ever do to the root.
    if (!name || !*name || *name == L'\\')
        return ERROR_INVALID_PARAMETER;
    std::error_code error;
    const bool existed = fs::remove_all(KeyFolder(parent, name), error) > 0;
    return error ? ErrorFromErrno(error.value()) : existed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD bytes)
{
    if (type != REG_SZ)
        return ERROR_NOT_SUPPORTED;
    const std::wstring_view text(reinterpret_cast<LPCWSTR>(data), bytes / sizeof(WCHAR));
    std::ofstream file(ValueFile(key, name));
    file << Narrow(text.substr(0, text.find(L'\0')));
    file.close();
    return file ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* bytes)
{
    std::ifstream file(ValueFile(key, name));
    if (!file)
        return ERROR_FILE_NOT_FOUND;
    const std::wstring text = Widen(std::string(std::istreambuf_iterator<char>(file), {}));
    const auto needed = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));

    if (type)
        *type = REG_SZ;
    const DWORD capacity = bytes ? std::exchange(*bytes, needed) : 0;
    if (data && capacity < needed)
        return ERROR_MORE_DATA;
    if (data)
        std::memcpy(data, text.c_str(), needed);
    return ERROR_SUCCESS;
}
