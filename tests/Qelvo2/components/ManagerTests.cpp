#include "SampleModules.h"

#include "Qelvo2/components/ComponentTable.h"
#include "Qelvo2/components/ComponentsLoader.h"
#include "Qelvo2/components/ComponentsManager.h"
#include "Qelvo2/propsys/PathUtilities.h"
#include "platform/support/Path.h"
#include "support/ScopedClass.h"

#include <zar9/filters/ComponentIds.h>

#include <set>
#include <thread>

namespace {

template <class Lister>
std::vector<std::wstring> FoldersOf(Lister& lister)
{
    std::vector<std::wstring> folders;
    for (Bstr folder; lister.GetSearchFolder(LONG(folders.size()), folder.Put()) == S_OK;)
        folders.emplace_back(folder.View());
    LONG count = -1;
    EXPECT_OK(lister.GetSearchFolderCount(&count));
    EXPECT_EQ(count, std::ssize(folders));
    return folders;
}

class ComponentsManager : public testing::Test {
protected:
    ComponentsManager()
    {
        manager.RegisterModule(kFilterClass, L"first.ax", nullptr, L"second.ax", L"Sample");
        for (const wchar_t* folder : {L"a/", L"b/"})
            WriteWholeFile(root / folder + L"keep", "");
        SearchAnew();
    }

    void SearchAnew()
    {
        EXPECT_OK(manager.ClearSearchFolders());
        EXPECT_OK(manager.AddSearchFolder((root / L"a").c_str()));
        EXPECT_OK(manager.AddSearchFolder((root / L"b").c_str()));
    }

    void Install(const wchar_t* path, const wchar_t* module = L"SampleFilters")
    {
        WriteWholeFile(root / path, ModuleBytes(module));
    }

    /// Where a new filter comes from and its number there, such as "a/first.ax#1".
    std::wstring Create(REFGUID id = kFilterClass)
    {
        TaskMemory<WCHAR> vendor;
        if (FAILED(manager.CreateFilter(filter, id)) || FAILED(filter->QueryVendorInfo(vendor.Put())))
            return L"failed";
        const std::wstring_view folder = FolderOf(vendor.Get());
        return folder[folder.size() - 2] + (L"/" + std::wstring(FileNameOf(vendor.Get())));
    }

    const TempFolder root;
    CZAR9ComponentsManager manager;
    ComPtr<IBaseFilter> filter;
};

TEST_F(ComponentsManager, TriesEachNameInEveryFolderBeforeTheNextName)
{
    for (const wchar_t* path : {L"b/second.ax", L"a/second.ax", L"b/first.ax", L"a/first.ax"}) {
        Install(path);
        EXPECT_EQ(Create(), path + std::wstring(L"#1"));
        filter.Reset();
        SearchAnew();
    }
}

TEST_F(ComponentsManager, KeepsAModuleUntilItAgreesToBeUnloaded)
{
    Install(L"b/first.ax");
    EXPECT_EQ(Create(), L"b/first.ax#1");
    Install(L"a/second.ax");
    EXPECT_OK(manager.ClearSearchFolders());
    EXPECT_EQ(Create(), L"b/first.ax#2");

    filter.Reset();
    SearchAnew();
    EXPECT_EQ(Create(), L"b/first.ax#1");
}

TEST_F(ComponentsManager, CreatesAComponentFromTheFilesOfItsClass)
{
    Install(L"b/QvTRnd.ax");
    EXPECT_EQ(Create(component::kTestRenderer), L"b/QvTRnd.ax#1");
    EXPECT_HR(E_INVALIDARG, manager.CreateFilter(filter, GUID_NULL));
    EXPECT_FALSE(filter);

    EXPECT_STREQ(manager.GetModuleFriendlyName(kTestRendererClass), L"QV Test Renderer");
    EXPECT_FALSE(manager.GetModuleFriendlyName(component::kTestRenderer));
    EXPECT_EQ(manager.ResolveComponentID(component::kTestRenderer, kOtherClass), component::kTestRenderer);
    EXPECT_EQ(manager.ResolveComponentID(MakeComponentId(0x06), kOtherClass), kOtherClass);
}

TEST_F(ComponentsManager, FallsBackToCom)
{
    WriteWholeFile(root / L"a/first.ax", "no library");
    Install(L"b/first.ax", L"SampleServer");
    EXPECT_HR(REGDB_E_CLASSNOTREG, manager.CreateFilter(filter, kFilterClass));

    for (const CLSID& clsid : {kFilterClass, kOtherClass}) {
        const ScopedClass registered(clsid, [] { return CSampleFilter::Create(nullptr, nullptr); });
        EXPECT_NE(Create(clsid).find(L"components_tests"), std::wstring::npos);
    }

    Install(L"a/first.ax");
    EXPECT_EQ(Create(), L"a/first.ax#1");
}

TEST_F(ComponentsManager, TheFirstModuleOfAClassHolds)
{
    EXPECT_HR(S_FALSE, manager.RegisterModule(kFilterClass, L"late.ax", nullptr, nullptr, L"Late"));
    EXPECT_STREQ(manager.GetModuleFriendlyName(kFilterClass), L"Sample");
    EXPECT_HR(E_INVALIDARG, manager.RegisterModule(kOtherClass, nullptr, L"b.ax", nullptr, L"No first name"));
}

TEST_F(ComponentsManager, ServesManyThreads)
{
    Install(L"a/first.ax");
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            ComPtr<IBaseFilter> own;
            EXPECT_OK(manager.CreateFilter(own, kFilterClass));
        });
    }
    threads.clear();
    EXPECT_EQ(Create(), L"a/first.ax#9");
}

TEST(ComponentTable, HasEachRoleAndEachClassOnce)
{
    std::set<std::wstring> guids;
    int modules = 0;
    for (const CComponentIDRecord& record : CComponentIDTable::Records()) {
        guids.insert({GuidToText(record.id), GuidToText(record.clsid)});
        modules += record.fileNames[0] && record.friendlyName;
    }
    EXPECT_EQ(guids.size(), 2 * 57u);
    EXPECT_EQ(modules, 54);
}

TEST(ComponentsLoader, EditsTheFoldersOfTheProcessAndAnswersAsItsOwner)
{
    const auto owner = Make<CThing>();
    CZAR9ManagerComponentsLoader loader(owner->GetOwner());
    EXPECT_TRUE(IsSameObject(&loader, owner.Get()));

    std::wstring here;
    GetExecutableFolder(here);
    const std::vector<std::wstring> defaults = FoldersOf(loader);
    EXPECT_EQ(defaults.front(), here);
    EXPECT_EQ(defaults.back(), here);

    const TempFolder folder;
    WriteWholeFile(folder / L"file", "");
    EXPECT_OK(loader.ClearSearchFolders());
    EXPECT_OK(loader.AddSearchFolder(folder.Path().substr(0, folder.Path().size() - 1).c_str()));
    EXPECT_OK(loader.AddSearchFolder(folder.Path().c_str()));
    EXPECT_HR(E_INVALIDARG, loader.AddSearchFolder((folder / L"file").c_str()));
    EXPECT_HR(E_POINTER, loader.AddSearchFolder(nullptr));
    EXPECT_EQ(FoldersOf(GetComponentsManager()), std::vector(2, folder.Path()));
    EXPECT_HR(E_INVALIDARG, loader.GetSearchFolder(-1, Bstr().Put()));

    EXPECT_OK(loader.ResetSearchFolders());
    EXPECT_EQ(FoldersOf(loader), defaults);
}

} // namespace
