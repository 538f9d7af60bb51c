/*
 * Loads the server and filter modules from the program's own folder and makes objects straight
 * from their class factories, without a registry lookup. Text goes to COM as owned BSTRs and comes
 * back as UTF-8, and the path helpers keep to the same encoding. Failed calls become exceptions
 * through Require, but filter objects come back as null instead. Only the registration probe at
 * the end goes through COM's own lookup.
 */
#include "Server.h"

#include "platform/support/Owned.h"
#include "platform/support/Text.h"

#include <zar9/filters/Classes.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

LPFNGETCLASSOBJECT LoadModule(const char* name)
{
    // The handle is never freed, so the entry points that the callers keep in statics stay valid.
    const std::string path = Utf8Of(ProgramFolder() / name);
    const HMODULE module = LoadLibraryW(ToText(path).get());
    if (!module)
        throw std::runtime_error("cannot load " + path);
    return reinterpret_cast<LPFNGETCLASSOBJECT>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
}

void* CreateObjectOf(LPFNGETCLASSOBJECT getClassObject, REFCLSID clsid, REFIID iid)
{
    // Holds first the factory, which the Ref takes over and releases even on a throw, then the new
    // object, whose reference passes to the caller.
    void* object = nullptr;
    Require(getClassObject(clsid, IID_IClassFactory, &object), "the server lacks one of its classes");
    const Ref<IClassFactory> factory(static_cast<IClassFactory*>(object));
    Require(factory->CreateInstance(nullptr, iid, &object), "the server cannot create one of its objects");
    return object;
}

std::string Coded(const std::string& reason, HRESULT code)
{
    // A code such as " (0x80004005)" takes 13 characters and a terminator, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof(text), " (0x%08X)", static_cast<unsigned>(code));
    return reason + text;
}

} // namespace

Text ToText(const std::string& utf8)
{
    // No character takes more wide units than UTF-8 bytes: "é" has two bytes and one unit. The
    // size plus a terminator therefore suffices, even for an empty text.
    std::wstring wide(utf8.size() + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    return Text(SysAllocString(wide.c_str()));
}

std::string ToUtf8(const wchar_t* text)
{
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    // The measured size counts the terminator, which must not stay inside the string.
    return utf8.substr(0, utf8.find('\0'));
}

std::filesystem::path PathOf(const std::string& utf8)
{
    // The char8_t string tells the path that the bytes are UTF-8; a plain one would be read in the
    // system's code page on Windows.
    return std::u8string(utf8.begin(), utf8.end());
}

std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

Failure::Failure(const std::string& reason, HRESULT result) : std::runtime_error(Coded(reason, result)), code(result) {}

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = Utf8Of(path.extension());
    // Changes ASCII letters only, whatever the locale, so ".MP4" gives ".mp4" and the bytes of
    // longer UTF-8 characters stay whole.
    std::ranges::transform(extension, extension.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c + 'a' - 'A' : c; });
    return extension;
}

void Require(HRESULT result, const std::string& reason)
{
    // Success codes other than S_OK, such as S_FALSE, pass as well.
    if (FAILED(result))
        throw Failure(reason, result);
}

std::filesystem::path ProgramFolder()
{
    wchar_t path[4096] = {};
    GetModuleFileNameW(nullptr, path, std::size(path));
    return PathOf(ToUtf8(path)).parent_path();
}

void* CreateObject(REFCLSID clsid, REFIID iid)
{
    // Loaded on the first call only; if that throws, the static stays unset and the next call
    // tries again.
    static const LPFNGETCLASSOBJECT getClassObject = LoadModule(SERVER_FILE_NAME);
    return CreateObjectOf(getClassObject, clsid, iid);
}

void* CreateFilterObject(REFCLSID clsid, REFIID iid)
try {
    static const LPFNGETCLASSOBJECT getClassObject = LoadModule(FILTERS_FILE_NAME);
    return CreateObjectOf(getClassObject, clsid, iid);
} catch (const std::runtime_error&) {
    // Failure is a runtime_error too, so a module that does not load and a class that cannot be
    // made both end here.
    return nullptr;
}

namespace {

/// Whether the general splitter's registration names a file that is not there, as it does once the module has moved.
bool RegisteredModuleIsMissing()
{
    const std::wstring name = L"CLSID\\" + GuidToText(CLSID_ZAR9GeneralSplitter) + L"\\InprocServer32";
    OwnedKey key;
    WCHAR path[4096] = {};
    // Leaves the last character zero, since a registry value may be stored without its terminator.
    DWORD bytes = sizeof(path) - sizeof(WCHAR);
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS ||
        RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path), &bytes) != ERROR_SUCCESS)
        return false;
    std::error_code unreadable;
    // A path that cannot be examined sets the error code and does not count as missing.
    return path[0] && !std::filesystem::exists(PathOf(ToUtf8(path)), unreadable) && !unreadable;
}

} // namespace

std::string RegistrationHint()
{
    void* splitter = nullptr;
    // Only a real creation shows whether COM can load the module; the object itself is released at
    // once.
    const HRESULT made =
        CoCreateInstance(CLSID_ZAR9GeneralSplitter, nullptr, CLSCTX_INPROC_SERVER, IidOf<IUnknown>(), &splitter);
    if (SUCCEEDED(made))
        static_cast<IUnknown*>(splitter)->Release();
    constexpr char kRegister[] = "register it with \"regsvr32 ZAR9Filters.dll\"";
    if (made == REGDB_E_CLASSNOTREG)
        return std::string("; the filter module is not registered, which the system needs for files that its own "
                           "splitters do not read: ") +
               kRegister;
    // Windows says so with ERROR_MOD_NOT_FOUND, Wine with E_ACCESSDENIED; the registered file's absence tells either.
    if (made == HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) || (FAILED(made) && RegisteredModuleIsMissing()))
        return std::string("; the filter module's registration names a file that is missing, as where the module "
                           "has moved: ") +
               kRegister + " again";
    return "";
}
