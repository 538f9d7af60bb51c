// A host that knows the server only from its type library, as hosts in .NET, Delphi or Python's comtypes do:
// it finds the class, its interface and its events by name, calls through the library's description and sinks the
// events with a dispatch made from the events' description alone.
#ifdef _WIN32

#include "support/conversion/Conversion.h"

namespace {

// MEMBERID_NIL asks for the name of the type itself, any other ID for that of its member.
std::wstring NameOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL)
{
    Bstr name;
    EXPECT_OK(type.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr));
    return std::wstring(name.View());
}

GUID GuidOf(ITypeInfo& type)
{
    TYPEATTR* attributes = nullptr;
    EXPECT_OK(type.GetTypeAttr(&attributes));
    // The attributes belong to the type info and are gone after the release, so the GUID is copied
    // first. A failed call gives GUID_NULL.
    const GUID guid = attributes ? attributes->guid : GUID_NULL;
    type.ReleaseTypeAttr(attributes);
    return guid;
}

/// The one type of that name, such as the class that `New CZAR9MediaConverter` creates.
ComPtr<ITypeInfo> Find(ITypeLib& library, const wchar_t* name)
{
    // FindName takes a writable buffer and may change the name's case to the library's, hence the
    // copy.
    std::wstring wanted = name;
    ITypeInfo* found[2] = {};
    MEMBERID members[2] = {};
    // Room for two, so that a second type of that name shows up in the count instead of going
    // unnoticed.
    USHORT count = 2;
    EXPECT_OK(library.FindName(wanted.data(), 0, found, members, &count));
    EXPECT_EQ(1, count) << Narrow(wanted);
    // FindName hands over a reference for each match. The first goes to the returned pointer; the
    // others are given back here.
    for (USHORT index = 1; index < count; ++index)
        found[index]->Release();
    return ComPtr<ITypeInfo>::Adopt(count ? found[0] : nullptr);
}

/// The class's default interface, or its default source of events.
ComPtr<ITypeInfo> DefaultOf(ITypeInfo& coclass, bool source)
{
    TYPEATTR* attributes = nullptr;
    EXPECT_OK(coclass.GetTypeAttr(&attributes));
    const UINT count = attributes ? attributes->cImplTypes : 0;
    coclass.ReleaseTypeAttr(attributes);

    // Both flags are compared, not just the default one: a coclass may have a default interface
    // and a default source, and with the first flag alone either could pass for the other.
    const INT wanted = IMPLTYPEFLAG_FDEFAULT | (source ? IMPLTYPEFLAG_FSOURCE : 0);
    for (UINT index = 0; index < count; ++index) {
        INT flags = 0;
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> type;
        if (SUCCEEDED(coclass.GetImplTypeFlags(index, &flags)) &&
            (flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) == wanted &&
            SUCCEEDED(coclass.GetRefTypeOfImplType(index, &reference)) &&
            SUCCEEDED(coclass.GetRefTypeInfo(reference, type.Put())))
            return type;
    }
    ADD_FAILURE() << "no default " << (source ? "source" : "interface");
    return {};
}

/// Calls a method by its name; a failure that the method returned comes back as itself.
HRESULT Call(IDispatch& object, const wchar_t* name, std::vector<VARIANT> arguments = {})
{
    std::wstring method = name;
    LPOLESTR names[] = {method.data()};
    DISPID id = DISPID_UNKNOWN;
    RETURN_IF_FAILED(object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));

    // DISPPARAMS holds the arguments last to first. The vector is this function's own copy, but
    // strings in it still belong to the caller, who clears them after the call.
    std::ranges::reverse(arguments);
    DISPPARAMS parameters{arguments.data(), nullptr, UINT(arguments.size()), 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    HRESULT called =
        object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, &exception, nullptr);
    // Invoke reports a method's own failure as DISP_E_EXCEPTION and puts the real code in scode.
    if (called == DISP_E_EXCEPTION)
        called = exception.scode;
    // The result and the three strings of the exception belong to the caller of Invoke.
    // SysFreeString accepts null, so they need no check when nothing failed.
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return called;
}

// One event as the sink received it. All three lists run in the order of declaration, so an index
// means the same argument in each.
struct Heard {
    std::wstring name;
    std::vector<VARTYPE> declared; ///< By the type library, for each argument.
    std::vector<VARTYPE> sent;
    std::vector<std::wstring> values;
};

void PrintTo(const Heard& heard, std::ostream* out)
{
    *out << Narrow(heard.name) << "(";
    // The address tells the last value, so equal values before it still get their commas.
    for (const std::wstring& value : heard.values)
        *out << Narrow(value) << (&value == &heard.values.back() ? "" : ", ");
    *out << ")";
}

/// Knows nothing of the events but what their ITypeInfo says.
class DescribedSink : public Implements<CUnknown, IDispatch> {
public:
    DescribedSink(ComPtr<ITypeInfo> events) : m_events(std::move(events)), m_iid(GuidOf(*m_events)) {}

    // Runs on the thread that delivers the event, before the event is recorded. Set it before
    // Advise, since nothing guards it.
    std::function<void(const Heard&)> onEvent;

    /// The events up to "OnStop".
    std::vector<Heard> WaitForStop()
    {
        std::unique_lock lock(m_lock);
        const auto stopped = [&] { return !m_heard.empty() && m_heard.back().name == L"OnStop"; };
        if (!m_changed.wait_for(lock, kLongestRun, stopped)) {
            ADD_FAILURE() << "The run hangs";
            // Returning would tear down the fixture under a run that is still going, so the whole
            // process ends.
            std::abort();
        }
        return m_heard;
    }

    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        // A dispinterface has no methods of its own beyond IDispatch, so the events' IID is
        // answered with the same pointer. The connection point asks the sink for that IID in
        // Advise.
        if (iid == m_iid)
            return GetInterface(static_cast<IDispatch*>(this), object);
        return Implements::NonDelegatingQueryInterface(iid, object);
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** type) override
    {
        RETURN_HR_IF(DISP_E_BADINDEX, index != 0);
        return m_events.CopyTo(type);
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return DispGetIDsOfNames(m_events.Get(), names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*,
                        UINT* wrongArgument) override
    {
        Heard heard{NameOf(*m_events, id)};
        // An ID that the library does not describe ends here, before anything is recorded.
        RETURN_IF_FAILED(Describe(id, heard.declared));
        // Walks the reversed arguments from the back, which gives the declared order. With no
        // arguments the test fails at once and the body never runs.
        for (UINT index = arguments->cArgs; index-- > 0;) {
            VARIANT text;
            VariantInit(&text);
            heard.sent.push_back(arguments->rgvarg[index].vt);
            // The type was noted above, before this conversion to text. A value with no text form
            // leaves the variant empty and is listed as "?".
            VariantChangeType(&text, &arguments->rgvarg[index], 0, VT_BSTR);
            heard.values.emplace_back(text.vt == VT_BSTR ? text.bstrVal : L"?");
            VariantClear(&text);
        }
        // Stops at the first difference or at the end of the shorter list. Both results point into
        // `heard`, which must stay unchanged until the return.
        const auto [declared, sent] = std::ranges::mismatch(heard.declared, heard.sent);
        // Called without the lock, so a handler may call into the converter while other events
        // arrive or WaitForStop looks at the list.
        if (onEvent)
            onEvent(heard);
        {
            const std::lock_guard lock(m_lock);
            // Copied, not moved, because the checks below still read `heard`. An event with wrong
            // arguments is recorded too, so the test can show it.
            m_heard.push_back(heard);
            m_changed.notify_all();
        }

        // Comes before the comparison of types, which says nothing about surplus or lacking
        // arguments.
        RETURN_HR_IF(DISP_E_BADPARAMCOUNT, heard.declared.size() != heard.sent.size());
        // The position counts in the reversed array: with 13 arguments, a mismatch at the declared
        // index 2 is reported as 13 - 1 - 2 = 10. It has meaning only together with
        // DISP_E_TYPEMISMATCH.
        if (wrongArgument)
            *wrongArgument = UINT(arguments->cArgs - 1 - (sent - heard.sent.begin()));
        return sent == heard.sent.end() ? S_OK : DISP_E_TYPEMISMATCH;
    }

private:
    HRESULT Describe(DISPID id, std::vector<VARTYPE>& types)
    {
        // Has no bound of its own: GetFuncDesc fails past the last function, and that ends the
        // search as "not found".
        for (UINT index = 0;; ++index) {
            FUNCDESC* function = nullptr;
            RETURN_HR_IF(DISP_E_MEMBERNOTFOUND, FAILED(m_events->GetFuncDesc(index, &function)));
            if (function->memid == id) {
                for (SHORT parameter = 0; parameter < function->cParams; ++parameter)
                    types.push_back(function->lprgelemdescParam[parameter].tdesc.vt);
            }
            // Read before the release, which frees the description.
            const bool found = function->memid == id;
            m_events->ReleaseFuncDesc(function);
            if (found)
                return S_OK;
        }
    }

    // Declared before m_iid, whose initialiser reads it; members are initialised in this order.
    const ComPtr<ITypeInfo> m_events;
    const IID m_iid;
    // Guards m_heard, which the converter's events fill while the test waits.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Heard> m_heard;
};

// The caller owns the string and frees it with VariantClear.
VARIANT Text(const std::wstring& text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text.c_str());
    return value;
}

using TypeLibraryHost = Conversion;

} // namespace

TEST_F(TypeLibraryHost, FindsTheClassCallsItAndHearsItsEventsByTheLibrarysNamesAndTypes)
{
    // Takes long enough for progress on any machine, and the sink stops it at the first report.
    const JobPlan slow{Clip(L"long.avi", "-c:v mpeg4 -c:a pcm_u8", {300, "32x32", "5", 8000, 1}),
                       Profile("hdts").FrameRate(60)};
    VARIANT job = Text(Describe(slow));

    ComPtr<ITypeLib> library;
    ASSERT_OK(LoadTypeLib((BinFolder() + L"ZAR9MediaConverter.tlb").c_str(), library.Put()));
    const ComPtr<ITypeInfo> coclass = Find(*library, L"CZAR9MediaConverter");
    ASSERT_TRUE(coclass);
    const ComPtr<ITypeInfo> methods = DefaultOf(*coclass, false), events = DefaultOf(*coclass, true);
    ASSERT_TRUE(methods && events);

    ComPtr<IUnknown> converter, part, dispatch;
    ASSERT_OK(CreateServerObject(GuidOf(*coclass), IID_IUnknown, converter.PutVoid()));
    ASSERT_OK(converter->QueryInterface(GuidOf(*methods), part.PutVoid()));
    // The standard dispatch turns each call by name into a call on `part` as the type information
    // describes it, so a wrong description fails here as it would in a scripting host.
    ASSERT_OK(CreateStdDispatch(nullptr, part.Get(), methods.Get(), dispatch.Put()));
    const ComPtr<IDispatch> calls = dispatch.TryAs<IDispatch>();
    ASSERT_TRUE(calls);

    const auto sink = Make<DescribedSink>(events);
    // Set before Advise and Start, so that the first report already finds it. The stop is
    // requested from within the event.
    sink->onEvent = [&](const Heard& heard) {
        if (heard.name == L"OnProgress")
            Call(*calls, L"Stop");
    };
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ASSERT_OK(converter.TryAs<IConnectionPointContainer>()->FindConnectionPoint(GuidOf(*events), point.Put()));
    ASSERT_OK(point->Advise(sink.Get(), &cookie));

    EXPECT_OK(Call(*calls, L"AddJobXML", {job}));
    VariantClear(&job);
    ASSERT_OK(Call(*calls, L"Start"));
    const std::vector<Heard> heard = sink->WaitForStop();
    EXPECT_OK(point->Unadvise(cookie));

    // OnStart, at least one OnProgress, and OnStop.
    ASSERT_GE(heard.size(), 3u) << testing::PrintToString(heard);
    EXPECT_EQ(L"OnStart", heard.front().name);
    EXPECT_EQ((std::vector<std::wstring>{L"1"}), heard.back().values) << "S_FALSE after Stop";
    for (const Heard& event : heard) {
        EXPECT_EQ(event.declared, event.sent) << testing::PrintToString(event);
        // Addresses pick out the first and last events whatever they contain; all between must be
        // progress.
        if (&event != &heard.front() && &event != &heard.back()) {
            EXPECT_EQ(L"OnProgress", event.name) << testing::PrintToString(event);
        }
    }
    const Heard& progress = heard[1];
    // Fatal, because the fixed indexes below rely on this count.
    ASSERT_EQ(13u, progress.sent.size());
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1"}),
              std::vector(progress.values.begin() + 3, progress.values.begin() + 5))
        << "the first of one job";
    EXPECT_EQ(slow.source, progress.values[8]);
}

#endif
