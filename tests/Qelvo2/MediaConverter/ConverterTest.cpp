// The converter without a run; runs are in tests/end_to_end.
#include "platform/support/Module.h"
#include "support/Host.h"

namespace {

ComPtr<IZAR9MediaConverter> NewConverter()
{
    return CreateServerObject<IZAR9MediaConverter>(CLSID_ZAR9MediaConverter);
}

} // namespace

TEST(Converter, AllItsInterfacesAreOneObject)
{
    auto converter = NewConverter();
    auto container = converter.TryAs<IConnectionPointContainer>();
    // COM identity means that asking any interface for IUnknown gives the same pointer. Here that
    // pointer must also equal the converter's own interface pointer.
    EXPECT_EQ(converter.Get(), container.TryAs<IUnknown>().Get());
    EXPECT_EQ(converter.Get(), converter.TryAs<IZAR9ManagerComponentsLoader>().TryAs<IUnknown>().Get());
    EXPECT_EQ(converter.Get(), converter.TryAs<IZAR9MediaConverterState>().TryAs<IUnknown>().Get());

    // The container still holds a reference to the object, so the server has to stay until that
    // one goes too.
    converter.Reset();
    EXPECT_HR(S_FALSE, ServerCanUnloadNow());
    container.Reset();
    EXPECT_OK(ServerCanUnloadNow());
}

TEST(Converter, KeepsItsOddCodes)
{
    const auto converter = NewConverter();
    Bstr tag;
    EXPECT_OK(converter->GetTag(tag.Put()));
    EXPECT_FALSE(tag);
    // The setter reports E_NOTIMPL and stores the tag all the same; hosts see both.
    EXPECT_HR(E_NOTIMPL, converter->SetTag(In(L"mine")));
    EXPECT_OK(converter->GetTag(tag.Put()));
    EXPECT_EQ(L"mine", tag.View());

    LONG state = 0;
    EXPECT_OK(converter.TryAs<IZAR9MediaConverterState>()->GetState(&state));
    EXPECT_EQ(ZAR9_STATE_IDLE, state);
    EXPECT_HR(E_FAIL, converter->GetJobCount(nullptr));
    EXPECT_HR(E_INVALIDARG, converter->Start());
    EXPECT_HR(S_FALSE, converter->Stop());
    // A document of another class fails with E_FAIL, an empty job entry with E_INVALIDARG.
    EXPECT_HR(E_FAIL, converter->AddJobXML(In(L"<CQelvoBEProfile />")));
    EXPECT_HR(E_INVALIDARG, converter->AddJobXML(In(L"<CQelvoBEJobEntry />")));
}

TEST(Converter, PointAndEnumeratorOutliveWhatTheyCameFrom)
{
    auto converter = NewConverter();
    const ComPtr<IConnectionPoint> point = EventPointOf(converter);
    const auto first = Make<RecordingSink>(), second = Make<RecordingSink>();
    DWORD cookie = 0;
    ASSERT_OK(point->Advise(first.Get(), &cookie));
    ASSERT_OK(point->Advise(second.Get(), &cookie));
    // Cookies count from 1, so the Unadvise(1) below removes the first sink.
    EXPECT_EQ(2u, cookie);

    ComPtr<IEnumConnections> connections;
    ComPtr<IConnectionPointContainer> container;
    ASSERT_OK(point->EnumConnections(connections.Put()));
    // The enumerator was made before this call and must still hand out both sinks, so it works on
    // its own list. An unknown cookie such as 999 is accepted as well.
    EXPECT_OK(point->Unadvise(1));
    EXPECT_OK(point->Unadvise(999));
    EXPECT_OK(point->GetConnectionPointContainer(container.Put()));
    EXPECT_TRUE(IsSameObject(container.Get(), converter.Get()));

    ComPtr<IConnectionPoint> other;
    EXPECT_HR(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IDispatch, other.Put()));
    // Both references have to go, because the container is the converter itself. The point does
    // not keep its converter alive and answers E_UNEXPECTED afterwards.
    container.Reset();
    converter.Reset();
    EXPECT_HR(E_UNEXPECTED, point->GetConnectionPointContainer(container.Put()));

    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    // Three are asked for and two exist, hence S_FALSE with a count of 2.
    EXPECT_HR(S_FALSE, connections->Next(3, data, &fetched));
    ASSERT_EQ(2u, fetched);
    // The caller owns the reference in each pUnk, so it is adopted and not merely compared.
    EXPECT_TRUE(ComPtr<IUnknown>::Adopt(data[0].pUnk) == first.Get());
    EXPECT_TRUE(ComPtr<IUnknown>::Adopt(data[1].pUnk) == second.Get());
}

TEST(Server, RegisteredClassesAreCreatedByProgId)
{
    const auto call = [](const char* name) { return CallEntryPoint(ServerModule(), name); };
    // Names with and without the version suffix are mixed, since both forms must resolve.
    const std::pair<const wchar_t*, IID> classes[] = {
        {L"CZAR9MediaConverter.object", IID_IZAR9MediaConverter},
        {L"CZAR9MediaConverterSampleProfile.object.1", IID_IZAR9MediaConverterSampleProfile},
        {L"CIZAR9MediaConverterJob.object", IID_IZAR9MediaConverterJob},
        {L"CIZAR9MediaConverterJob2.object.1", IID_IZAR9MediaConverterJob2},
        {L"CZAR9MediaConverterProfileManagerImpl.object", IID_IZAR9MediaConverterProfileManager},
        {L"ZAR9MediaConverterProcessorManager.object.1", IID_IZAR9MediaConverterProcessorManager},
    };

    CLSID clsid{};
    ASSERT_OK(call("DllRegisterServer"));
    // These checks do not stop the test, so one failing class still lets DllUnregisterServer run
    // below.
    for (const auto& [progId, iid] : classes) {
        ComPtr<IUnknown> object;
        EXPECT_OK(CLSIDFromProgID(progId, &clsid)) << progId;
        EXPECT_OK(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.PutVoid())) << progId;
    }
    ASSERT_OK(call("DllUnregisterServer"));
    for (const auto& [progId, iid] : classes)
        EXPECT_HR(CO_E_CLASSSTRING, CLSIDFromProgID(progId, &clsid)) << progId;
}
