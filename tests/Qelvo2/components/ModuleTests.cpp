#include "SampleModules.h"

#include "Qelvo2/components/FilterModuleMetaInfo.h"
#include "Qelvo2/components/MetaInfoEnvelope.h"
#include "Qelvo2/components/MetaInfoResource.h"
#include "Qelvo2/components/ModuleMetaInfo.h"
#include "Qelvo2/components/Registration.h"
#include "Qelvo2/propsys/Xml.h"
#include "platform/filterbase/ClassFactory.h"
#include "platform/support/Registry.h"

#include <zar9/ModuleInfo.h>

namespace {

constexpr size_t kResourceBytes = 4100;

/// A loaded copy of a sample module, whose resource holds the description, or else no envelope at all.
class SampleModule {
public:
    explicit SampleModule(const std::wstring& name, CMDCXMLDocBase* description = nullptr)
    {
        std::string bytes = ModuleBytes(name);
        if (description) {
            const CAlignedByteBuffer envelope = EnvelopeThatFits(*description);
            std::ranges::copy(envelope, &bytes.at(bytes.find("roomroom")));
        }
        WriteWholeFile(folder / L"s\u00E4mple.dll", bytes);
        m_module = OwnedModule(LoadLibraryW((folder / L"s\u00E4mple.dll").c_str()));
    }

    std::wstring Path() const { return GetModulePath(m_module.Get()); }
    HRESULT Call(const char* name) const { return CallEntryPoint(m_module.Get(), name); }

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** factory) const
    {
        return GetExport<LPFNGETCLASSOBJECT>(m_module.Get(), "DllGetClassObject")(clsid, iid, factory);
    }

    template <class Interface>
    HRESULT Create(REFCLSID clsid, ComPtr<Interface>& object, IUnknown* outer = nullptr) const
    {
        ComPtr<IClassFactory> factory;
        RETURN_IF_FAILED(GetClassObject(clsid, IID_IClassFactory, factory.PutVoid()));
        return factory->CreateInstance(outer, IidOf<Interface>(), object.PutVoid());
    }

    bool Serves(REFCLSID clsid) const
    {
        ComPtr<IUnknown> object;
        return Create(clsid, object) == S_OK;
    }

    const TempFolder folder;

private:
    static CAlignedByteBuffer EnvelopeThatFits(CMDCXMLDocBase& description)
    {
        CAlignedByteBuffer envelope;
        EncodeMetaInfoBlob(envelope, &description);
        description.m_wsModuleName.append(kResourceBytes - envelope.size(), L' ');
        EncodeMetaInfoBlob(envelope, &description);
        return envelope;
    }

    OwnedModule m_module;
};

std::wstring RegistryText(const std::wstring& keyName, const WCHAR* valueName = nullptr)
{
    OwnedKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return L"no key";
    WCHAR text[1024] = {};
    DWORD bytes = sizeof(text);
    RegQueryValueExW(key.Get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes);
    return text;
}

/// Lists a built-in class under kOtherClass.
template <class Item>
Item& Publish(CMDCXMLDocBase& description, REFCLSID builtIn)
{
    Item& item = *description.m_vObjects.AddNewItem<Item>();
    item.m_guidObjectID = builtIn;
    item.m_guidClassID = kOtherClass;
    return item;
}

template <class Holder, class Descriptor>
HRESULT LoadWith(Holder& holder, const Descriptor& descriptor, const CPSDOM& description)
{
    return holder.Load(&descriptor, [&] {
        std::unique_ptr<CPSDOM> copy;
        CloneObjectViaXML(copy, &description);
        return copy;
    });
}

std::string TextOf(const CPSDOM& document)
{
    std::string text;
    ObjectToXMLText(text, &document);
    return text;
}

TEST(ComServer, HandsOutFactoriesThatKeepItLoaded)
{
    const SampleModule server(L"SampleServer");
    ComPtr<IClassFactory> factory;
    EXPECT_HR(E_POINTER, server.GetClassObject(kThingClass, IID_IClassFactory, nullptr));
    EXPECT_HR(E_NOINTERFACE, server.GetClassObject(kOtherClass, IID_IPersist, factory.PutVoid()));
    EXPECT_HR(CLASS_E_CLASSNOTAVAILABLE, server.GetClassObject(kOtherClass, IID_IClassFactory, factory.PutVoid()));

    ASSERT_OK(server.GetClassObject(kThingClass, IID_IUnknown, factory.PutVoid()));
    ASSERT_EQ(factory.TryAs<IClassFactory>(), factory);
    EXPECT_HR(S_FALSE, server.Call("DllCanUnloadNow"));
    factory->LockServer(TRUE);
    factory.Reset();
    EXPECT_HR(S_FALSE, server.Call("DllCanUnloadNow"));
    ASSERT_OK(server.GetClassObject(kThingClass, IID_IClassFactory, factory.PutVoid()));
    factory->LockServer(FALSE);
    factory.Reset();
    EXPECT_OK(server.Call("DllCanUnloadNow"));
}

TEST(ComServer, NeverAggregatesAndLeavesNothingAfterAFailure)
{
    const SampleModule server(L"SampleServer");
    const auto outer = Make<CClassFactory>(nullptr);
    ComPtr<IUnknown> object;
    ComPtr<IPersist> persist;
    ComPtr<IBaseFilter> filter;
    ASSERT_OK(server.Create(kThingClass, object, outer.Get()));
    EXPECT_TRUE(IsSameObject(object.Get(), object.TryAs<IPersist>().Get()));

    EXPECT_HR(E_NOINTERFACE, server.Create(kThingClass, persist, outer.Get()));
    EXPECT_HR(E_NOINTERFACE, server.Create(kThingClass, filter));
    EXPECT_HR(E_ABORT, server.Create(kUnnamedClass, object));
    EXPECT_OK(server.Call("DllCanUnloadNow"));
}

TEST(ComServer, RegistersItsNamedClassesAndRemovesThemAgain)
{
    const SampleModule server(L"SampleServer");
    const std::wstring name = kSampleObjects[0].friendlyName;
    const std::wstring classKey = ClassKey(kThingClass);
    const std::wstring libraryKey = L"TypeLib\\" + GuidToText(kSampleLibrary);
    const std::pair<std::wstring, std::wstring> kTexts[] = {
        {classKey, name},
        {classKey + L"\\InProcServer32", server.Path()},
        {classKey + L"\\ProgID", L"Sample.object.1"},
        {classKey + L"\\VersionIndependentProgID", L"Sample.object"},
        {classKey + L"\\TypeLib", GuidToText(kSampleLibrary)},
        {L"Sample.object", name},
        {L"Sample.object.1", name},
        {L"Sample.object\\CLSID", GuidToText(kThingClass)},
        {L"Sample.object.1\\CLSID", GuidToText(kThingClass)},
        {libraryKey + L"\\1.0", name},
        {libraryKey + L"\\1.0\\0\\win32", server.Path()},
    };

    ASSERT_OK(server.Call("DllRegisterServer"));
    for (const auto& [key, text] : kTexts)
        EXPECT_EQ(RegistryText(key), text) << key;
    EXPECT_EQ(RegistryText(classKey + L"\\InProcServer32", L"ThreadingModel"), L"Both");
    EXPECT_EQ(RegistryText(ClassKey(kUnnamedClass)), L"no key");
    EXPECT_EQ(RegistryText(ClassKey(CLSID_ZAR9ComModuleInfo)), L"no key");
    CLSID clsid{};
    EXPECT_OK(CLSIDFromProgID(L"Sample.object", &clsid));
    EXPECT_EQ(clsid, kThingClass);

    // As a key, an empty ProgID would take all of the above with it.
    EXPECT_OK(UnregisterComClass({L"Other", L"", L"", &kOtherClass}));
    EXPECT_EQ(RegistryText(classKey), name);

    for (int again = 0; again < 2; ++again)
        EXPECT_OK(server.Call("DllUnregisterServer"));
    for (const auto& [key, text] : kTexts)
        EXPECT_EQ(RegistryText(key), L"no key") << key;
}

TEST(ComServer, DescribesItsStaticTableInUtf8)
{
    const SampleModule server(L"SampleServer");
    ComPtr<IZAR9MCLInfo> info;
    ASSERT_OK(server.Create(CLSID_ZAR9ComModuleInfo, info));
    Bstr xml;
    EXPECT_HR(E_INVALIDARG, info->GetMetaInfo(xml.Put(), L"CMDCDshowFilterXMLDocModule"));
    EXPECT_HR(E_POINTER, info->GetMetaInfo(xml.Put(), nullptr));
    ASSERT_OK(info->GetMetaInfo(xml.Put(), L"CMDCComComponentXMLDoc"));

    const std::wstring none = GuidToText(GUID_NULL);
    const std::wstring thing = GuidToText(kThingClass);
    EXPECT_TRUE(xml.View().starts_with(L"<CMDCComComponentXMLDoc m_bCanBeRegistered=\"true\" m_guidID=\"" + none +
                                       L"\" m_guidInterface=\"" + none + L"\" m_guidModuleID=\"" +
                                       GuidToText(kSampleModuleId) + L"\" m_guidTypeLibID=\"" + none +
                                       L"\" m_wsModuleName=\"S"));
    EXPECT_NE(xml.View().find(L"MPLE.DLL\"><m_vObjects m_lChoice=\"-1\" m_lDefChoice=\"-1\" m_vsItemsName=\""
                              L"v0000CMDCComObjectXMLDoc;A_Zv0001CMDCComObjectXMLDoc;A_Z\"><v0000CMDCComObjectXMLDoc "
                              L"m_bCanBeRegistered=\"true\" m_guidClassID=\"" +
                              thing + L"\" m_guidLibID=\"" + GuidToText(kSampleLibrary) + L"\" m_guidObjectID=\"" +
                              thing +
                              L"\" m_wsAdditionalInformations=\"\" m_wsFriendlyName=\"Th\u00EFng \u4E2D\" "
                              L"m_wsProgID=\"Sample.object.1\" m_wsVerIndProgID=\"Sample.object\" />"),
              std::wstring::npos);

    const std::wstring path = server.folder / L"info.xml";
    EXPECT_OK(info->SaveMetaInfo(L"CMDCComComponentXMLDoc", path.c_str()));
    EXPECT_TRUE(FileHolds(path, Narrow(xml.View())));
    EXPECT_HR(E_FAIL, info->SaveMetaInfo(L"CMDCComComponentXMLDoc", (server.folder / L"no/info.xml").c_str()));
}

TEST(MetaInfoResource, ReplacesTheStaticTableOfEitherKindOfModule)
{
    CMDCComComponentXMLDoc serverDescription;
    Publish<CMDCComObjectXMLDoc>(serverDescription, kThingClass);
    const SampleModule server(L"SampleServer", &serverDescription);
    EXPECT_TRUE(server.Serves(kOtherClass));
    EXPECT_FALSE(server.Serves(kThingClass));
    EXPECT_TRUE(server.Serves(CLSID_ZAR9ComModuleInfo));

    CMDCDshowFilterXMLDocModule filterDescription;
    Publish<CMDCDshowFilterXMLDocFilter>(filterDescription, kFilterClass);
    const SampleModule filters(L"SampleFilters", &filterDescription);
    EXPECT_TRUE(filters.Serves(kOtherClass));
    EXPECT_FALSE(filters.Serves(kFilterClass));

    CMetaInfoResourceReader reader;
    EXPECT_OK(reader.ReadFromFile(filters.Path().c_str()));
    EXPECT_OK(VerifyMetaInfoBlob(reader.TakeEnvelope()));
    EXPECT_HR(E_FAIL, reader.ReadFromOwnModule());
}

TEST(ModuleMetaInfo, KeepsTheFirstTableThatLoads)
{
    CModuleMetaInfo holder;
    EXPECT_HR(E_INVALIDARG, holder.Load(nullptr));
    const std::pair<ComServerDescriptor, HRESULT> kLoads[] = {
        {{.size = 44, .staticEntries = kSampleObjects}, E_INVALIDARG},
        {{}, E_FAIL},
        {{.staticEntries = kSampleObjects, .capacity = 2}, E_INVALIDARG},
        {{.staticEntries = kSampleObjects, .capacity = 3}, S_FALSE},
        {{}, S_OK},
    };
    for (const auto& [descriptor, result] : kLoads)
        EXPECT_HR(result, holder.Load(&descriptor));
    ASSERT_EQ(holder.GetObjects(kSampleServer).size(), 3u);
    EXPECT_EQ(*holder.GetObjects(kSampleServer).back().clsid, CLSID_ZAR9ComModuleInfo);
    EXPECT_TRUE(holder.GetObjectCanBeRegistered(kSampleServer, kThingClass));
    EXPECT_EQ(holder.GetObjectClassID(kSampleServer, kOtherClass), GUID_NULL);
}

TEST(ModuleMetaInfo, TakesFromADescriptionOnlyWhatIsSound)
{
    CMDCComComponentXMLDoc description;
    CModuleMetaInfo holder;
    EXPECT_OK(LoadWith(holder, kSampleServer, description));

    Publish<CMDCDshowFilterPPageDoc>(description, kThingClass);
    Publish<CMDCComObjectXMLDoc>(description, kThingClass).m_wsFriendlyName = L"Renamed";
    EXPECT_OK(LoadWith(holder, kSampleServer, description));
    ASSERT_EQ(holder.GetObjects(kSampleServer).size(), 3u);
    EXPECT_FALSE(holder.GetObjects(kSampleServer).front().clsid);
    EXPECT_FALSE(holder.GetDescriptor().canBeRegistered);
    EXPECT_STREQ(holder.GetObjectFriendlyName(kSampleServer, kThingClass), L"Renamed");
    EXPECT_EQ(holder.GetObjectClassID(kSampleServer, kThingClass), kOtherClass);
    EXPECT_FALSE(holder.GetObjectFriendlyName(kSampleServer, kOtherClass));

    Publish<CMDCComObjectXMLDoc>(description, kFilterClass);
    CModuleMetaInfo fallen;
    EXPECT_HR(S_FALSE, LoadWith(fallen, kSampleServer, CMDCDshowFilterXMLDocModule()));
    CModuleMetaInfo unknownObject;
    EXPECT_HR(S_FALSE, LoadWith(unknownObject, kSampleServer, description));
    EXPECT_TRUE(unknownObject.GetDescriptor().canBeRegistered);
}

TEST(FilterModule, DescribesItsFiltersWithTheirPins)
{
    const SampleModule filters(L"SampleFilters");
    ComPtr<IZAR9MCLInfo> info;
    ASSERT_OK(filters.Create(CLSID_ZAR9FilterModuleInfo, info));
    EXPECT_TRUE(info.TryAs<IBaseFilter>());
    Bstr xml;
    ASSERT_OK(info->GetMetaInfo(xml.Put(), L"CMDCDshowFilterXMLDocModule"));

    const std::string text = Narrow(xml.View());
    for (const char* part : {
             R"(<m_vDescriptions m_lChoice="-1" m_lDefChoice="-1" m_vsItemsName="" />)",
             R"(m_vsItemsName="v0000CMDCDshowFilterXMLDocFilter;A_Zv0001CMDCDshowFilterPPageDoc;A_Z")",
             R"(m_bCanBeRegistered="true" m_bShowAboutPage="true" m_bShowXMLPage="false" m_dwMerit="4194304")",
             R"(m_wsAdditionalInformations="More" m_wsFriendlyName="Sample"><m_vPins )",
             R"(Pin m_bCanMany="true" m_bCanZero="false" m_bOutput="false" m_bRendered="true" m_wsName="In">)",
             R"(PinType m_guidMajorType="{5A3B1E00-0000-4000-8000-000000000001}" m_guidMinorType="{5A3B1E00-)",
         })
        EXPECT_NE(text.find(part), text.npos) << part;
}

TEST(FilterModule, TemplatesFromADescriptionAreThoseThatWereDescribed)
{
    CFilterModuleMetaInfo builtIn, described, again;
    CMDCDshowFilterXMLDocModule first, second;
    ASSERT_HR(S_FALSE, builtIn.Load(&kSampleFilters));
    EXPECT_TRUE(builtIn.GetTemplateShowAboutPage(kSampleFilters, kFilterClass));
    EXPECT_FALSE(builtIn.GetTemplateShowAboutPage(kSampleFilters, kTestRendererClass));
    ASSERT_OK(builtIn.Describe(first));

    ASSERT_OK(LoadWith(described, kSampleFilters, first));
    EXPECT_STREQ(described.GetTemplateName(kSampleFilters, kFilterClass), L"Sample");
    EXPECT_FALSE(described.GetTemplateName(kSampleFilters, kTestRendererClass));
    const FilterModuleDescriptor rebuilt{.moduleId = kSampleModuleId,
                                         .staticEntries = described.GetTemplates(kSampleFilters).first(2)};
    again.Load(&rebuilt);
    ASSERT_OK(again.Describe(second));
    EXPECT_EQ(TextOf(second), TextOf(first));

    first.m_vObjects.GetItemAs<CMDCDshowFilterXMLDocFilter>(0)->m_vPins.AddNewItem<CMDCDshowFilterPPageDoc>();
    CFilterModuleMetaInfo damaged;
    EXPECT_HR(S_FALSE, LoadWith(damaged, kSampleFilters, first));
}

TEST(FilterModule, ServesAnUnnamedTemplateButNeverRegistersIt)
{
    const SampleModule filters(L"SampleFilters");
    EXPECT_TRUE(filters.Serves(kTestRendererClass));
    const std::wstring before = RegistryText(ClassKey(kTestRendererClass));
    ASSERT_OK(filters.Call("DllRegisterServer"));
    EXPECT_EQ(RegistryText(ClassKey(kFilterClass) + L"\\InprocServer32"), filters.Path());
    EXPECT_EQ(RegistryText(ClassKey(kTestRendererClass)), before);
    EXPECT_OK(filters.Call("DllUnregisterServer"));
    EXPECT_EQ(RegistryText(ClassKey(kFilterClass)), L"no key");
}

} // namespace
