// Installing and removing through the system's own regsvr32, as an installer does.
#ifdef _WIN32

#include "platform/DirectShow.h"
#include "support/Files.h"
#include "support/Host.h"

#include <gmock/gmock.h>

#include <zar9/filters/Classes.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

/// Where the filter mapper keeps the filters that it knows.
constexpr GUID kFilterCategory = "{083863F1-70DE-11D0-BD40-00A0C911CE86}"_guid;

std::wstring TextOf(REFGUID id)
{
    wchar_t text[40] = {};
    StringFromGUID2(id, text, int(std::size(text)));
    return text;
}

std::wstring MapperFolder()
{
    return L"CLSID\\" + TextOf(kFilterCategory) + L"\\Instance";
}

std::set<std::wstring> SubkeysOf(const std::wstring& path)
{
    std::set<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD index = 0, length = DWORD(std::size(name));
         RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, length = DWORD(std::size(name)))
        names.insert(path + L"\\" + name);
    RegCloseKey(key);
    return names;
}

/// The keys directly under those where a COM server, its type library or a filter leaves its marks.
std::set<std::wstring> RegistryMarks()
{
    std::set<std::wstring> marks;
    const std::wstring folders[] = {L"", L"CLSID", L"TypeLib", L"Interface", MapperFolder()};
    for (const std::wstring& folder : folders)
        marks.merge(SubkeysOf(folder));
    return marks;
}

DWORD Regsvr32(const std::wstring& arguments, const std::wstring& module)
{
    std::wstring command = L"regsvr32.exe /s " + arguments + L" \"" + module + L"\"";
    STARTUPINFOW startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

} // namespace

TEST(Registration, Regsvr32InstallsBothModulesAndItsUndoingLeavesNoKey)
{
    const std::wstring server = BinFolder() + L"ZAR9MediaConverter.dll";
    const std::wstring filters = BinFolder() + L"ZAR9Filters.dll";
    const std::set<std::wstring> before = RegistryMarks();

    ASSERT_EQ(0u, Regsvr32(L"", server));
    ASSERT_EQ(0u, Regsvr32(L"", filters));
    const std::set<std::wstring> installed = RegistryMarks();
    EXPECT_TRUE(installed.contains(L"CLSID\\" + TextOf(CLSID_ZAR9MediaConverter)));
    EXPECT_TRUE(installed.contains(L"\\CZAR9MediaConverter.object"));
    EXPECT_TRUE(installed.contains(MapperFolder() + L"\\" + TextOf(CLSID_ZAR9GeneralSplitter)));
    EXPECT_TRUE(installed.contains(L"Interface\\" + TextOf(IID_IZAR9MediaConverter)));
    EXPECT_TRUE(installed.contains(L"Interface\\" + TextOf(DIID_ZAR9MediaConverterEvents)));
    {
        // Hosts find the type library through the registry, which names the ".tlb" file on either width.
        Bstr path;
        ComPtr<ITypeLib> library;
        EXPECT_OK(QueryPathOfRegTypeLib(LIBID_ZAR9MediaConverter, 1, 0, 0, path.Put()));
        EXPECT_TRUE(path.View().ends_with(L"\\ZAR9MediaConverter.tlb")) << Narrow(path.View());
        EXPECT_OK(LoadRegTypeLib(LIBID_ZAR9MediaConverter, 1, 0, 0, library.Put()));
    }
    {
        CLSID clsid{};
        ComPtr<IZAR9MediaConverter> converter;
        ComPtr<IBaseFilter> splitter;
        EXPECT_OK(CLSIDFromProgID(L"CZAR9MediaConverter.object", &clsid));
        EXPECT_OK(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IZAR9MediaConverter, converter.PutVoid()));
        EXPECT_OK(CoCreateInstance(CLSID_ZAR9GeneralSplitter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   splitter.PutVoid()));
    }

    EXPECT_EQ(0u, Regsvr32(L"/u", filters));
    EXPECT_EQ(0u, Regsvr32(L"/u", server));
    ComPtr<ITypeLib> library;
    EXPECT_HR(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(LIBID_ZAR9MediaConverter, 1, 0, 0, library.Put()));
    std::vector<std::wstring> changed;
    std::ranges::set_symmetric_difference(before, RegistryMarks(), std::back_inserter(changed));
    EXPECT_THAT(changed, testing::IsEmpty());
}

#endif
