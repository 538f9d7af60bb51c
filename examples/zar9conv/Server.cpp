#include "Server.h"

#include <cstdio>
#include <stdexcept>

namespace {

LPFNGETCLASSOBJECT LoadServer()
{
    const std::string path = Utf8Of(ProgramFolder() / SERVER_FILE_NAME);
    const HMODULE server = LoadLibraryW(ToText(path).get());
    if (!server)
        throw std::runtime_error("cannot load " + path);
    return reinterpret_cast<LPFNGETCLASSOBJECT>(reinterpret_cast<void*>(GetProcAddress(server, "DllGetClassObject")));
}

} // namespace

Text ToText(const std::string& utf8)
{
    std::wstring wide(utf8.size() + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    return Text(SysAllocString(wide.c_str()));
}

std::string ToUtf8(const wchar_t* text)
{
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8.substr(0, utf8.find('\0'));
}

std::filesystem::path PathOf(const std::string& utf8)
{
    return std::u8string(utf8.begin(), utf8.end());
}

std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

void Require(HRESULT result, const std::string& reason)
{
    if (SUCCEEDED(result))
        return;
    char code[16];
    std::snprintf(code, sizeof(code), " (0x%08X)", static_cast<unsigned>(result));
    throw std::runtime_error(reason + code);
}

std::filesystem::path ProgramFolder()
{
    wchar_t path[4096] = {};
    GetModuleFileNameW(nullptr, path, std::size(path));
    return PathOf(ToUtf8(path)).parent_path();
}

void* CreateObject(REFCLSID clsid, REFIID iid)
{
    static const LPFNGETCLASSOBJECT getClassObject = LoadServer();

    void* object = nullptr;
    Require(getClassObject(clsid, IID_IClassFactory, &object), "the server lacks one of its classes");
    const Ref<IClassFactory> factory(static_cast<IClassFactory*>(object));
    Require(factory->CreateInstance(nullptr, iid, &object), "the server cannot create one of its objects");
    return object;
}
