// The type library beside the server against the headers: the same interfaces, slot for slot.
#ifdef _WIN32

#include "support/Files.h"
#include "support/Server.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <type_traits>

namespace {

/// GCC's pointer to a virtual member function, which MinGW uses too, holds 1 + the byte offset of the function's slot.
template <class Pointer>
size_t SlotOffset(Pointer method)
{
    struct Representation {
        uintptr_t function;
        ptrdiff_t adjustment;
    };
    const auto representation = std::bit_cast<Representation>(method);
    EXPECT_EQ(1u, representation.function % 2) << "not virtual";
    return representation.function - 1;
}

/// Its one method takes the slot after all of the interface's.
template <class Interface>
struct Extended : Interface {
    virtual void Appended() = 0;
};

template <class Interface>
size_t SlotCount()
{
    return SlotOffset(&Extended<Interface>::Appended) / sizeof(void*);
}

std::string IidText(REFIID iid)
{
    return Narrow(GuidToText(iid));
}

/// The name that the type library gives the type: a GUID for an interface of ours.
template <class Type>
std::string TypeName()
{
    using Pointee = std::remove_pointer_t<Type>;
    if constexpr (std::is_same_v<Type, LONG>)
        return "LONG";
    else if constexpr (std::is_same_v<Type, ULONG>)
        return "ULONG";
    else if constexpr (std::is_same_v<Type, LONGLONG>)
        return "LONGLONG";
    else if constexpr (std::is_same_v<Type, int>) // Also BOOL.
        return "int";
    else if constexpr (std::is_same_v<Type, double>)
        return "double";
    else if constexpr (std::is_same_v<Type, VARIANT_BOOL>)
        return "VARIANT_BOOL";
    else if constexpr (std::is_same_v<Type, BSTR>)
        return "BSTR";
    else if constexpr (std::is_same_v<Type, LPCWSTR>)
        return "LPCWSTR";
    else if constexpr (std::is_same_v<Type, IUnknown*>)
        return "IUnknown";
    else if constexpr (std::is_class_v<Pointee>)
        return IidText(IidOf<Pointee>()) + "*";
    else if constexpr (std::is_pointer_v<Type>)
        return TypeName<Pointee>() + "*";
    else
        static_assert(sizeof(Type) == 0, "a type that the type library does not have");
}

std::string TypeName(ITypeInfo& owner, const TYPEDESC& type)
{
    static const std::map<VARTYPE, std::string> kNames = {
        {VT_I4, "LONG"},           {VT_UI4, "ULONG"}, {VT_I8, "LONGLONG"},     {VT_INT, "int"},
        {VT_R8, "double"},         {VT_BSTR, "BSTR"}, {VT_LPWSTR, "LPCWSTR"},  {VT_UNKNOWN, "IUnknown"},
        {VT_BOOL, "VARIANT_BOOL"}, {VT_VOID, "void"}, {VT_HRESULT, "HRESULT"},
    };
    if (type.vt == VT_PTR)
        return TypeName(owner, *type.lptdesc) + "*";
    if (type.vt == VT_USERDEFINED) {
        ComPtr<ITypeInfo> referred;
        TYPEATTR* attributes = nullptr;
        if (FAILED(owner.GetRefTypeInfo(type.hreftype, referred.Put())) || FAILED(referred->GetTypeAttr(&attributes)))
            return "a lost reference";
        const std::string name = IidText(attributes->guid);
        referred->ReleaseTypeAttr(attributes);
        return name;
    }
    const auto found = kNames.find(type.vt);
    return found == kNames.end() ? "VARTYPE " + std::to_string(type.vt) : found->second;
}

/// A method as the header declares it, or as the type library describes it.
struct Method {
    std::string name;
    size_t offset = 0; ///< In the table of the interface; a DISPID for an event.
    std::vector<std::string> parameters;
    std::string result = "HRESULT";

    bool operator==(const Method&) const = default;
};

void PrintTo(const Method& method, std::ostream* out)
{
    *out << method.result << " " << method.name << "@" << method.offset << "(";
    for (const std::string& parameter : method.parameters)
        *out << parameter << (&parameter == &method.parameters.back() ? "" : ", ");
    *out << ")";
}

template <class Interface, class... Parameters>
Method Declared(const char* name, HRESULT (STDMETHODCALLTYPE Interface::*method)(Parameters...))
{
    return {name, SlotOffset(method), {TypeName<Parameters>()...}};
}

#define METHOD(Interface, Name) Declared(#Name, &Interface::Name)

struct Interface {
    std::string name;
    IID iid;
    std::string base;
    size_t slots = 0;          ///< With those of the base.
    size_t inheritedSlots = 0; ///< Those of the base.
    std::vector<Method> methods;
};

template <class Declaration, class Base = IUnknown>
Interface Declare(const char* name, std::vector<Method> methods)
{
    static_assert(std::is_base_of_v<Base, Declaration>);
    return {name,
            IidOf<Declaration>(),
            IidText(IidOf<Base>()),
            SlotCount<Declaration>(),
            SlotCount<Base>(),
            std::move(methods)};
}

/// Every method of each interface, in any order: the offsets give the order.
std::vector<Interface> PublicInterfaces()
{
    using Settings = IZAR9MediaConverterFiltersSettings;
    return {
        Declare<IZAR9ManagerComponentsLoader>("IZAR9ManagerComponentsLoader",
                                              {
                                                  METHOD(IZAR9ManagerComponentsLoader, AddSearchFolder),
                                                  METHOD(IZAR9ManagerComponentsLoader, GetSearchFolder),
                                                  METHOD(IZAR9ManagerComponentsLoader, GetSearchFolderCount),
                                                  METHOD(IZAR9ManagerComponentsLoader, ClearSearchFolders),
                                                  METHOD(IZAR9ManagerComponentsLoader, ResetSearchFolders),
                                              }),
        Declare<IZAR9MediaConverter>("IZAR9MediaConverter",
                                     {
                                         METHOD(IZAR9MediaConverter, RemoveAllJobs),
                                         METHOD(IZAR9MediaConverter, AddJob),
                                         METHOD(IZAR9MediaConverter, AddJobXML),
                                         METHOD(IZAR9MediaConverter, GetJobCount),
                                         METHOD(IZAR9MediaConverter, SetTag),
                                         METHOD(IZAR9MediaConverter, GetTag),
                                         METHOD(IZAR9MediaConverter, Start),
                                         METHOD(IZAR9MediaConverter, Stop),
                                         METHOD(IZAR9MediaConverter, Reserved),
                                     }),
        Declare<IZAR9MediaConverterState>("IZAR9MediaConverterState",
                                          {
                                              METHOD(IZAR9MediaConverterState, GetState),
                                              METHOD(IZAR9MediaConverterState, GetProgress),
                                          }),
        Declare<IZAR9MediaConverterJob>("IZAR9MediaConverterJob",
                                        {
                                            METHOD(IZAR9MediaConverterJob, SetFiles),
                                            METHOD(IZAR9MediaConverterJob, SetFilesDVD),
                                            METHOD(IZAR9MediaConverterJob, SetFilesAudioCD),
                                            METHOD(IZAR9MediaConverterJob, AddVideoStream),
                                            METHOD(IZAR9MediaConverterJob, AddAudioStream),
                                            METHOD(IZAR9MediaConverterJob, AddSubpictureStream),
                                            METHOD(IZAR9MediaConverterJob, SetProfile),
                                            METHOD(IZAR9MediaConverterJob, Reset),
                                            METHOD(IZAR9MediaConverterJob, GetXML),
                                            METHOD(IZAR9MediaConverterJob, SetMediaComment),
                                            METHOD(IZAR9MediaConverterJob, ClearMediaComments),
                                        }),
        Declare<IZAR9MediaConverterJob2>("IZAR9MediaConverterJob2",
                                         {
                                             METHOD(IZAR9MediaConverterJob2, SetSourceFile),
                                             METHOD(IZAR9MediaConverterJob2, SetSourceDVD),
                                             METHOD(IZAR9MediaConverterJob2, SetSourceAudioCD),
                                             METHOD(IZAR9MediaConverterJob2, GetSource),
                                             METHOD(IZAR9MediaConverterJob2, SetDestinationFile),
                                             METHOD(IZAR9MediaConverterJob2, GetDestinationFile),
                                             METHOD(IZAR9MediaConverterJob2, SetTimeRange),
                                             METHOD(IZAR9MediaConverterJob2, GetTimeRange),
                                             METHOD(IZAR9MediaConverterJob2, AddVideoStream),
                                             METHOD(IZAR9MediaConverterJob2, AddAudioStream),
                                             METHOD(IZAR9MediaConverterJob2, AddSubpictureStream),
                                             METHOD(IZAR9MediaConverterJob2, SetProfile),
                                             METHOD(IZAR9MediaConverterJob2, GetProfileInfo),
                                             METHOD(IZAR9MediaConverterJob2, Reset),
                                             METHOD(IZAR9MediaConverterJob2, GetXML),
                                             METHOD(IZAR9MediaConverterJob2, SaveXML),
                                             METHOD(IZAR9MediaConverterJob2, SetMediaComment),
                                             METHOD(IZAR9MediaConverterJob2, ClearMediaComments),
                                         }),
        Declare<IZAR9MediaConverterJobInfo>("IZAR9MediaConverterJobInfo",
                                            {
                                                METHOD(IZAR9MediaConverterJobInfo, Reserved),
                                                METHOD(IZAR9MediaConverterJobInfo, GetDestinationInfo),
                                                METHOD(IZAR9MediaConverterJobInfo, GetDestinationInfo2),
                                                METHOD(IZAR9MediaConverterJobInfo, GetVideoStreamCount),
                                                METHOD(IZAR9MediaConverterJobInfo, GetAudioStreamCount),
                                                METHOD(IZAR9MediaConverterJobInfo, GetSubpictureStreamCount),
                                                METHOD(IZAR9MediaConverterJobInfo, GetVideoStreamID),
                                                METHOD(IZAR9MediaConverterJobInfo, GetAudioStreamID),
                                                METHOD(IZAR9MediaConverterJobInfo, GetSubpictureStreamID),
                                            }),
        Declare<IZAR9MediaConverterProfileManager>("IZAR9MediaConverterProfileManager",
                                                   {
                                                       METHOD(IZAR9MediaConverterProfileManager, Load),
                                                       METHOD(IZAR9MediaConverterProfileManager, SaveToFile),
                                                       METHOD(IZAR9MediaConverterProfileManager, GetXML),
                                                       METHOD(IZAR9MediaConverterProfileManager, GetInfo),
                                                       METHOD(IZAR9MediaConverterProfileManager, Clear),
                                                       METHOD(IZAR9MediaConverterProfileManager, GetCount),
                                                       METHOD(IZAR9MediaConverterProfileManager, GetProfileInfo),
                                                       METHOD(IZAR9MediaConverterProfileManager, GetProfileXML),
                                                       METHOD(IZAR9MediaConverterProfileManager, GetProfileObject),
                                                   }),
        Declare<IZAR9MediaConverterSampleProfile>("IZAR9MediaConverterSampleProfile",
                                                  {
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetProfile),
                                                      METHOD(IZAR9MediaConverterSampleProfile, CreateDeviceProfile),
                                                      METHOD(IZAR9MediaConverterSampleProfile, GetXML),
                                                      METHOD(IZAR9MediaConverterSampleProfile, ApplySettings),
                                                      METHOD(IZAR9MediaConverterSampleProfile, RecreateProfile),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetQualityLevel),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetResizeSize),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetPassCount),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetAudioBitrate),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetAudioStereoMode),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetAudioSampleRate),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetVideoBitrate),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetSplittingSize),
                                                      METHOD(IZAR9MediaConverterSampleProfile, SetFrameRate),
                                                  }),
        Declare<Settings>("IZAR9MediaConverterFiltersSettings",
                          {
                              METHOD(Settings, GetXML),
                              METHOD(Settings, SetXML),
                              METHOD(Settings, GetFilterType),
                          }),
        Declare<IZAR9MCFVideoEnhancerSettings, Settings>(
            "IZAR9MCFVideoEnhancerSettings",
            {
                METHOD(IZAR9MCFVideoEnhancerSettings, GetEnhancementStrength),
                METHOD(IZAR9MCFVideoEnhancerSettings, SetEnhancementStrength),
                METHOD(IZAR9MCFVideoEnhancerSettings, GetAutoColorBalance),
                METHOD(IZAR9MCFVideoEnhancerSettings, SetAutoColorBalance),
            }),
        Declare<IZAR9MCFVideoRotarorSettings, Settings>("IZAR9MCFVideoRotarorSettings",
                                                        {
                                                            METHOD(IZAR9MCFVideoRotarorSettings, SetRotation),
                                                            METHOD(IZAR9MCFVideoRotarorSettings, GetRotation),
                                                        }),
        Declare<IZAR9MCFVideo3DSettings, Settings>("IZAR9MCFVideo3DSettings",
                                                   {
                                                       METHOD(IZAR9MCFVideo3DSettings, SetMode3D),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetMode3D),
                                                       METHOD(IZAR9MCFVideo3DSettings, SetFlip),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetFlip),
                                                       METHOD(IZAR9MCFVideo3DSettings, SetBrightness),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetBrightness),
                                                       METHOD(IZAR9MCFVideo3DSettings, SetDepthEffect),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetDepthEffect),
                                                       METHOD(IZAR9MCFVideo3DSettings, SetFrameOffset),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetFrameOffset),
                                                       METHOD(IZAR9MCFVideo3DSettings, SetFeatureCount),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetFeatureCount),
                                                       METHOD(IZAR9MCFVideo3DSettings, SetDrawMotion),
                                                       METHOD(IZAR9MCFVideo3DSettings, GetDrawMotion),
                                                   }),
        Declare<IZAR9MCFVideoStabilisationSettings, Settings>(
            "IZAR9MCFVideoStabilisationSettings",
            {
                METHOD(IZAR9MCFVideoStabilisationSettings, GetFeatureCount),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetFeatureCount),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetSecondPass),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetSecondPass),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetDrawMotion),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetDrawMotion),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetStabMode),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetStabMode),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetStabStrength),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetStabStrength),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetTempPath),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetTempPath),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetResize),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetResize),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetPreview),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetPreview),
                METHOD(IZAR9MCFVideoStabilisationSettings, GetFastMode),
                METHOD(IZAR9MCFVideoStabilisationSettings, SetFastMode),
            }),
        Declare<IZAR9MediaConverterFiltersSettingsZones>(
            "IZAR9MediaConverterFiltersSettingsZones",
            {
                METHOD(IZAR9MediaConverterFiltersSettingsZones, GetDefaultSettings),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, SetDefaultSettings),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, AddZone),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, SetZone),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, GetZone),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, GetZoneCount),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, RemoveZone),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, InsertZone),
                METHOD(IZAR9MediaConverterFiltersSettingsZones, RemoveAllZones),
            }),
        Declare<IZAR9MediaConverterFilter>("IZAR9MediaConverterFilter",
                                           {
                                               METHOD(IZAR9MediaConverterFilter, GetInfo),
                                               METHOD(IZAR9MediaConverterFilter, GetZones),
                                               METHOD(IZAR9MediaConverterFilter, SetZones),
                                               METHOD(IZAR9MediaConverterFilter, GetProcessorType),
                                           }),
        Declare<IZAR9MediaConverterProcessorJob>("IZAR9MediaConverterProcessorJob",
                                                 {
                                                     METHOD(IZAR9MediaConverterProcessorJob, AddFilter),
                                                     METHOD(IZAR9MediaConverterProcessorJob, GetFilter),
                                                     METHOD(IZAR9MediaConverterProcessorJob, InsertFilter),
                                                     METHOD(IZAR9MediaConverterProcessorJob, MoveFilterUp),
                                                     METHOD(IZAR9MediaConverterProcessorJob, MoveFilterDown),
                                                     METHOD(IZAR9MediaConverterProcessorJob, GetFilterCount),
                                                     METHOD(IZAR9MediaConverterProcessorJob, RemoveFilter),
                                                     METHOD(IZAR9MediaConverterProcessorJob, RemoveFilterAt),
                                                     METHOD(IZAR9MediaConverterProcessorJob, GetFilterInfo),
                                                     METHOD(IZAR9MediaConverterProcessorJob, GetProcessorType),
                                                     METHOD(IZAR9MediaConverterProcessorJob, RemoveAllFilters),
                                                 }),
        Declare<IZAR9MediaConverterProcessorManager>("IZAR9MediaConverterProcessorManager",
                                                     {
                                                         METHOD(IZAR9MediaConverterProcessorManager, CreateFilter),
                                                         METHOD(IZAR9MediaConverterProcessorManager, CreateProcessor),
                                                     }),
    };
}

class TypeLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_OK(LoadTypeLib((BinFolder() + L"ZAR9MediaConverter.tlb").c_str(), m_library.Put()));
    }

    ComPtr<ITypeInfo> TypeOf(REFGUID id)
    {
        ComPtr<ITypeInfo> type;
        EXPECT_OK(m_library->GetTypeInfoOfGuid(id, type.Put()));
        return type;
    }

    ComPtr<ITypeLib> m_library;
};

std::string NameOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL)
{
    Bstr name;
    EXPECT_OK(type.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr));
    return Narrow(name.View());
}

/// What GetTypeAttr gives.
struct TypeFacts {
    TYPEKIND kind;
    std::string guid;
    size_t functions;
    size_t interfaces;
    size_t tableBytes;
};

TypeFacts FactsOf(ITypeInfo& type)
{
    TYPEATTR* attributes = nullptr;
    EXPECT_OK(type.GetTypeAttr(&attributes));
    if (!attributes)
        return {};
    const TypeFacts facts{attributes->typekind, IidText(attributes->guid), attributes->cFuncs, attributes->cImplTypes,
                          attributes->cbSizeVft};
    type.ReleaseTypeAttr(attributes);
    return facts;
}

std::vector<Method> MethodsOf(ITypeInfo& type)
{
    std::vector<Method> methods;
    for (UINT index = 0; index < FactsOf(type).functions; ++index) {
        FUNCDESC* function = nullptr;
        EXPECT_OK(type.GetFuncDesc(index, &function));
        if (!function)
            break;
        Method& method = methods.emplace_back(NameOf(type, function->memid), size_t(function->oVft));
        if (function->funckind == FUNC_DISPATCH)
            method.offset = function->memid;
        else
            EXPECT_EQ(CC_STDCALL, function->callconv) << method.name;
        for (SHORT parameter = 0; parameter < function->cParams; ++parameter)
            method.parameters.push_back(TypeName(type, function->lprgelemdescParam[parameter].tdesc));
        method.result = TypeName(type, function->elemdescFunc.tdesc);
        type.ReleaseFuncDesc(function);
    }
    return methods;
}

/// For each interface that a type lists: its GUID, and whether it is the default and whether a source of events.
std::vector<std::tuple<std::string, bool, bool>> ImplementedBy(ITypeInfo& type)
{
    std::vector<std::tuple<std::string, bool, bool>> implemented;
    for (UINT index = 0; index < FactsOf(type).interfaces; ++index) {
        HREFTYPE reference = 0;
        INT flags = 0;
        ComPtr<ITypeInfo> referred;
        EXPECT_OK(type.GetRefTypeOfImplType(index, &reference));
        EXPECT_OK(type.GetImplTypeFlags(index, &flags));
        EXPECT_OK(type.GetRefTypeInfo(reference, referred.Put()));
        if (referred)
            implemented.emplace_back(FactsOf(*referred).guid, flags & IMPLTYPEFLAG_FDEFAULT,
                                     flags & IMPLTYPEFLAG_FSOURCE);
    }
    return implemented;
}

} // namespace

TEST_F(TypeLibrary, DescribesEveryInterfaceSlotForSlotAsItsHeaderDeclaresIt)
{
    for (const Interface& declared : PublicInterfaces()) {
        SCOPED_TRACE(declared.name);
        const ComPtr<ITypeInfo> type = TypeOf(declared.iid);
        ASSERT_TRUE(type);
        const TypeFacts facts = FactsOf(*type);
        EXPECT_EQ(declared.name, NameOf(*type));
        EXPECT_EQ(TKIND_INTERFACE, facts.kind);
        EXPECT_EQ(declared.slots * sizeof(void*), facts.tableBytes);
        EXPECT_EQ(declared.slots - declared.inheritedSlots, declared.methods.size()) << "the test misses methods";
        EXPECT_EQ((std::vector<std::tuple<std::string, bool, bool>>{{declared.base, false, false}}),
                  ImplementedBy(*type));

        std::vector<Method> methods = declared.methods;
        std::ranges::sort(methods, {}, &Method::offset);
        EXPECT_EQ(methods, MethodsOf(*type));
    }
}

TEST_F(TypeLibrary, HasTheEventsAndTheSixClassesUnderTheLibrarysId)
{
    TLIBATTR* attributes = nullptr;
    ASSERT_OK(m_library->GetLibAttr(&attributes));
    EXPECT_EQ(std::tuple(LIBID_ZAR9MediaConverter, 1, 0, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32),
              std::tuple(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->syskind));
    m_library->ReleaseTLibAttr(attributes);
    EXPECT_EQ(PublicInterfaces().size() + 1 + 6, m_library->GetTypeInfoCount());

    const ComPtr<ITypeInfo> events = TypeOf(DIID_ZAR9MediaConverterEvents);
    ASSERT_TRUE(events);
    EXPECT_EQ("ZAR9MediaConverterEvents", NameOf(*events));
    EXPECT_EQ(TKIND_DISPATCH, FactsOf(*events).kind);
    const std::vector<std::string> progress = {"LONG",         "LONG",     "LONG", "LONG", "LONG",
                                               "LONGLONG",     "LONGLONG", "BSTR", "BSTR", "VARIANT_BOOL",
                                               "VARIANT_BOOL", "LONG",     "LONG"};
    EXPECT_EQ((std::vector<Method>{{"OnStart", 1, {}, "void"},
                                   {"OnProgress", 2, progress, "void"},
                                   {"OnError", 3, {"LONG", "BSTR"}, "void"},
                                   {"OnStop", 4, {"LONG"}, "void"}}),
              MethodsOf(*events));

    const std::string info = IidText(IID_IZAR9MediaConverterJobInfo);
    const struct {
        const CLSID& clsid;
        const char* name;
        std::vector<std::tuple<std::string, bool, bool>> interfaces;
    } kClasses[] = {
        {CLSID_ZAR9MediaConverter,
         "CZAR9MediaConverter",
         {{IidText(IID_IZAR9MediaConverter), true, false},
          {IidText(IID_IZAR9MediaConverterState), false, false},
          {IidText(IID_IZAR9ManagerComponentsLoader), false, false},
          {IidText(DIID_ZAR9MediaConverterEvents), true, true}}},
        {CLSID_ZAR9MediaConverterSampleProfile,
         "CZAR9MediaConverterSampleProfile",
         {{IidText(IID_IZAR9MediaConverterSampleProfile), true, false}}},
        {CLSID_ZAR9MediaConverterJob,
         "CIZAR9MediaConverterJob",
         {{IidText(IID_IZAR9MediaConverterJob), true, false}, {info, false, false}}},
        {CLSID_ZAR9MediaConverterJob2,
         "CIZAR9MediaConverterJob2",
         {{IidText(IID_IZAR9MediaConverterJob2), true, false}, {info, false, false}}},
        {CLSID_ZAR9MediaConverterProfileManager,
         "CZAR9MediaConverterProfileManagerImpl",
         {{IidText(IID_IZAR9MediaConverterProfileManager), true, false}}},
        {CLSID_ZAR9MediaConverterProcessorManager,
         "ZAR9MediaConverterProcessorManager",
         {{IidText(IID_IZAR9MediaConverterProcessorManager), true, false}}},
    };
    for (const auto& [clsid, name, interfaces] : kClasses) {
        const ComPtr<ITypeInfo> type = TypeOf(clsid);
        ASSERT_TRUE(type) << name;
        EXPECT_EQ(name, NameOf(*type));
        EXPECT_EQ(TKIND_COCLASS, FactsOf(*type).kind) << name;
        EXPECT_EQ(interfaces, ImplementedBy(*type)) << name;
    }
}

#endif
