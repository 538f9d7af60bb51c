/*
 * Loads the built filter module from the output folder and calls its entry points by name, as an
 * installer would. One test compares module handles to show that several file names lead to one
 * module. The other registers, looks the classes up in the registry, and unregisters again, so it
 * changes the registry while it runs.
 */
#include "filters/TestGraph.h"
#include "platform/support/Module.h"
#include "platform/support/Owned.h"

#include <zar9/filters/Classes.h>

namespace {

OwnedModule LoadFromBin(const std::wstring& name)
{
    return OwnedModule(LoadLibraryW((BinFolder() + name).c_str()));
}

bool IsRegistered(REFCLSID clsid)
{
    OwnedKey key;
    const std::wstring name = L"CLSID\\" + GuidToText(clsid) + L"\\InprocServer32";
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

#ifndef _WIN32
// On Windows the other names are forwarders, modules of their own.
TEST(FilterModule, AnswersToTheFileNamesOfTheComponents)
{
    const OwnedModule module = LoadFromBin(L"ZAR9Filters.so");
    ASSERT_TRUE(module);
    for (const wchar_t* name : {L"ZAR9AviWriterMS.ax", L"ZAR9StabilisationFilter.ax", L"dsfFLACEncoder.dll"})
        EXPECT_EQ(module.Get(), LoadFromBin(name).Get()) << Narrow(name);
}
#endif

TEST(FilterModule, RegistersItsOwnClassesAndNobodyElses)
{
    const OwnedModule module = LoadFromBin(std::wstring(L"ZAR9Filters") + kModuleExtension);
    ASSERT_TRUE(module);
    const auto call = [&](const char* name) { return CallEntryPoint(module.Get(), name); };

    ASSERT_OK(call("DllRegisterServer"));
    EXPECT_TRUE(IsRegistered(CLSID_ZAR9GeneralDecoder));
    // A class that the module does not own must stay unregistered even while its own classes are
    // there.
    EXPECT_FALSE(IsRegistered("{B1B77C00-C3E4-11CF-AF79-00AA00B67A42}"_guid));
    ASSERT_OK(call("DllUnregisterServer"));
    EXPECT_FALSE(IsRegistered(CLSID_ZAR9GeneralDecoder));

    {
        TestGraph graph;
        // The scope ends the graph, and with it the filter, before the module is asked again
        // whether it can unload.
        graph.Add("{8EA9074F-8E33-424C-90D0-F61668CB416D}"_guid); // The filter that describes the module.
        EXPECT_HR(S_FALSE, call("DllCanUnloadNow"));
    }
    EXPECT_OK(call("DllCanUnloadNow"));
}

} // namespace
