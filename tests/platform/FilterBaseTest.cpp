/*
 * Checks the DirectShow base classes first on their own, as media types, a sample allocator and
 * factory templates, and then as fake filters joined in the platform's filter graph. A graph test
 * adds filters, connects their pins, and then starts and stops the graph through its control
 * interface. What happened is read back from result codes, from the pins and fakes themselves or
 * from the graph's event queue. Where a second thread takes part, the checks hold whichever thread
 * comes first.
 */
#include "platform/GraphFixture.h"
#include "platform/filterbase/Allocator.h"
#include "platform/filterbase/FactoryTemplate.h"
#include "platform/support/Owned.h"

#include <future>

namespace {

TEST(MediaType, CopiesOwnTheirFormatAndViewsCheckItsLength)
{
    // These bytes follow the 18 of WAVEFORMATEX, so the format block has 21. The 3 at the end of
    // the copy proves that the tail was copied too.
    const BYTE extra[] = {1, 2, 3};
    CMediaType type(MEDIATYPE_Audio, MEDIASUBTYPE_PCM);
    type.SetFormat(FORMAT_WaveFormatEx, WAVEFORMATEX{.nChannels = 2}, extra);

    CMediaType copy = CMediaType::Adopt(type.Clone());
    EXPECT_EQ(type, copy);
    EXPECT_EQ(3, copy.FormatBytes().back());
    // Writing through the copy must not reach the original. With one shared block both would now
    // show one channel and still be equal.
    copy.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx)->nChannels = 1;
    EXPECT_NE(type, copy);

    // The format GUID matches, but 21 bytes are too few for a WAVEFORMATEXTENSIBLE of 40. In the
    // next check the GUID is the one that doesn't fit.
    EXPECT_FALSE(type.FormatAs<WAVEFORMATEXTENSIBLE>(FORMAT_WaveFormatEx));
    EXPECT_FALSE(type.FormatAs<WAVEFORMATEX>(FORMAT_VideoInfo));

    // This type claims 100 bytes while its format pointer is null, so the length alone must not be
    // enough to get a view.
    AM_MEDIA_TYPE lying{.formattype = FORMAT_WaveFormatEx, .cbFormat = 100};
    EXPECT_FALSE(CMediaType(lying).FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx));
}

TEST(Allocator, LendsAlignedBuffersAndReleasesWaitersWhenDecommitted)
{
    const auto allocator = Make<CMemAllocator>();
    const auto get = [&](ComPtr<IMediaSample>& sample, DWORD flags = 0) {
        return allocator->GetBuffer(sample.Put(), nullptr, nullptr, flags);
    };
    // One buffer of 100 bytes, aligned to 64, with no prefix. The checks below need the count of
    // one: whoever holds that sample makes every other request wait.
    ALLOCATOR_PROPERTIES properties{1, 100, 64, 0};
    ComPtr<IMediaSample> first;
    ComPtr<IMediaSample> second;
    EXPECT_HR(VFW_E_SIZENOTSET, allocator->Commit());
    ASSERT_OK(allocator->SetProperties(&properties, &properties));
    ASSERT_OK(allocator->Commit());

    ASSERT_OK(get(first));
    BYTE* data = nullptr;
    first->GetPointer(&data);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(data) % 64);
    std::fill_n(data, 100, 0);
    EXPECT_HR(VFW_E_BUFFER_OVERFLOW, first->SetActualDataLength(101));
    // The flag is needed here. Without it the call would block for good, since this same thread
    // holds the one buffer.
    EXPECT_HR(VFW_E_TIMEOUT, get(second, AM_GBF_NOWAIT));

    REFERENCE_TIME time = 5;
    first->SetTime(&time, &time);
    // It makes no difference whether the request starts before or after the release, as it
    // succeeds both ways. The waiter writes second, so this thread leaves that variable alone
    // until get returns.
    auto waiter = std::async(std::launch::async, [&] { return get(second); });
    first.Reset();
    ASSERT_OK(waiter.get());
    // Both samples use the same single buffer, so the time set through first must have been
    // cleared on its way back.
    EXPECT_HR(VFW_E_SAMPLE_TIME_NOT_SET, second->GetTime(&time, &time));

    // Now second holds the buffer. A request that is already waiting is woken by Decommit, and one
    // that comes later is refused at once, with the same code.
    waiter = std::async(std::launch::async, [&] { return get(first); });
    allocator->Decommit();
    EXPECT_HR(VFW_E_NOT_COMMITTED, waiter.get());
    // Decommitting doesn't take back a lent sample. As second is still out, the properties can't
    // be changed yet.
    EXPECT_HR(VFW_E_BUFFERS_OUTSTANDING, allocator->SetProperties(&properties, &properties));
}

TEST(FactoryTemplates, RegisterTheirClassesWithComAndTheMapperAndTakeThemBack)
{
    static constexpr GUID kClass = "{0D1B7E60-55A1-4C7B-9E0A-6B7F3C2D1A01}"_guid;
    static constexpr GUID kMajor = "{0D1B7E60-55A1-4C7B-9E0A-6B7F3C2D1A02}"_guid;
    // The same private GUID serves as major type and subtype, so a search for it can't meet
    // filters that were installed on the machine before.
    const AMOVIESETUP_MEDIATYPE type{&kMajor, &kMajor};
    const AMOVIESETUP_PIN pin{.nMediaTypes = 1, .lpMediaType = &type};
    const MCFilterSetup setup{&kClass, nullptr, L"Listed", MERIT_NORMAL, nullptr, 1, &pin, true};
    const CFactoryTemplate templates[] = {
        {L"Listed", &kClass, [](IUnknown*, HRESULT*) -> CUnknown* { return new FakeFilter; }, nullptr, &setup}};

    const auto isComClass = [] {
        OwnedKey key;
        const std::wstring name = L"CLSID\\" + GuidToText(kClass) + L"\\InprocServer32";
        return RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
    };
    const auto countListed = [] {
        // The mapper reads pairs of major type and subtype, so these two GUIDs count as the 1
        // input type passed below.
        const GUID wanted[] = {kMajor, kMajor};
        ComPtr<IFilterMapper2> mapper;
        ComPtr<IEnumMoniker> found;
        CreateComInstance(CLSID_FilterMapper2, mapper);
        mapper->EnumMatchingFilters(found.Put(), 0, TRUE, MERIT_NORMAL, TRUE, 1, wanted, nullptr, nullptr, FALSE, FALSE,
                                    0, nullptr, nullptr, nullptr);
        // A search that yields no enumerator leaves found null, which counts as zero filters.
        return found ? ItemsOf<IMoniker>(*found).size() : 0;
    };

    ASSERT_OK(RegisterTemplates(templates));
    // Registering again must replace the entry, not add to it: the count below stays at 1.
    ASSERT_OK(RegisterTemplates(templates));
    EXPECT_TRUE(isComClass());
    EXPECT_EQ(1u, countListed());

    ASSERT_OK(UnregisterTemplates(templates));
    EXPECT_FALSE(isComClass());
    EXPECT_EQ(0u, countListed());

    ComPtr<IClassFactory> factory;
    // The class object comes from the array, not from the registry, so this works even after the
    // class was unregistered.
    EXPECT_OK(GetTemplateClassObject(templates, kClass, IID_IClassFactory, factory.PutVoid()));
    EXPECT_HR(CLASS_E_CLASSNOTAVAILABLE,
              GetTemplateClassObject(templates, kMajor, IID_IClassFactory, factory.PutVoid()));
}

using Graph = GraphFixture;

TEST_F(Graph, NamesAFilterWithoutOneAndChangesATakenName)
{
    // The cast gives the list one element type. A bare nullptr would have a type of its own, and
    // the loop would not compile.
    for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"", L"Twin"}) {
        SCOPED_TRACE(name ? Narrow(name) : "no name");
        EXPECT_OK(graph->AddFilter(Make<FakeFilter>().Get(), name));
        // VFW_S_DUPLICATE_NAME is a success code: the filter is added, under a changed name. An
        // empty string counts as a name and is taken the second time, while null is not.
        EXPECT_HR(name ? VFW_S_DUPLICATE_NAME : S_OK, graph->AddFilter(Make<FakeFilter>().Get(), name));
    }
}

TEST_F(Graph, PinsAgreeOnTheFirstTypeThatBothTake)
{
    FakeOutputPin& output = Add().AddOutput({video, FakeAudioType(WAVE_FORMAT_MPEG), audio});
    FakeInputPin& input = Add().AddInput(TypesLike(MEDIATYPE_Audio));

    // A complete type is the sole candidate, so the attempt fails although the pins have audio
    // types in common.
    EXPECT_HR(VFW_E_TYPE_NOT_ACCEPTED, graph->ConnectDirect(&output, &input, &video));
    // This type has no format block, so it just narrows the choice. Video and MPEG audio don't
    // match it, which leaves the third entry.
    const CMediaType pattern(MEDIATYPE_Audio, MEDIASUBTYPE_PCM);
    ASSERT_OK(graph->ConnectDirect(&output, &input, &pattern));
    EXPECT_EQ(audio, input.Type());

    ASSERT_OK(DisconnectBothEnds(output));
    // Without a type the output's order decides: types[0] is video and refused, types[1] is taken,
    // and types[2] is not reached.
    ASSERT_OK(graph->ConnectDirect(&output, &input, nullptr));
    EXPECT_EQ(output.types[1], input.Type());

    // The graph's reference kept this filter alive, so input must not be used after the removal.
    // The other end is checked instead.
    ASSERT_OK(graph->RemoveFilter(&input.Filter()));
    EXPECT_FALSE(output.IsConnected());
}

TEST_F(Graph, AConnectionThatIsRefusedLateLeavesBothPinsFreeAndTellsWhy)
{
    FakeOutputPin& output = AddSource(video);
    FakeInputPin& input = Add().AddInput();
    input.onConnect = [] { return VFW_E_INVALID_FILE_FORMAT; };

    // The input's own error has to come through unchanged, not as a general failure to agree on a
    // type.
    EXPECT_HR(VFW_E_INVALID_FILE_FORMAT, graph->ConnectDirect(&output, &input, nullptr));
    EXPECT_FALSE(output.IsConnected() || input.IsConnected());
}

TEST_F(Graph, SamplesFlowOnlyBetweenStartAndStop)
{
    FakeOutputPin& output = AddSource(video);
    AddRendererBehind(output);
    ComPtr<IMediaSample> sample;
    // The pins are connected, but buffers can be had only once the graph has left the stopped
    // state.
    EXPECT_HR(VFW_E_NOT_COMMITTED, output.GetDeliveryBuffer(sample));

    ASSERT_OK(control->Pause());
    ASSERT_OK(output.GetDeliveryBuffer(sample));
    EXPECT_OK(output.Deliver(sample.Get()));
    output.DeliverBeginFlush();
    // S_FALSE passes as success in a SUCCEEDED test, so a sender has to compare the code itself to
    // notice the flush.
    EXPECT_HR(S_FALSE, output.Deliver(sample.Get()));
    output.DeliverEndFlush();
    EXPECT_OK(output.Deliver(sample.Get()));
    // A paused graph is not a stopped one, so the connection can't be undone yet.
    EXPECT_HR(VFW_E_NOT_STOPPED, output.Disconnect());

    ASSERT_OK(control->Stop());
    EXPECT_HR(VFW_E_WRONG_STATE, output.Deliver(sample.Get()));
}

TEST_F(Graph, StartsAndStopsFiltersFromTheRenderersUp)
{
    FakeFilter& transform = Add();
    transform.AddPassThrough();
    FakeFilter& source = Add();
    ASSERT_OK(graph->ConnectDirect(&source.AddOutput({video}), transform.inputs[0], nullptr));
    FakeFilter& renderer = AddRendererBehind(*transform.outputs[0]);

    std::string order;
    for (const auto& entry : {std::pair(&source, 's'), {&transform, 't'}, {&renderer, 'r'}}) {
        // One callback serves both events. The letter is captured by value because entry is gone
        // after its iteration, while order lives until the final check.
        entry.first->onStart = entry.first->onStop = [&order, letter = entry.second] {
            order += letter;
            return S_OK;
        };
    }
    ASSERT_OK(control->Pause());
    ASSERT_OK(control->Stop());
    // The first three letters come from Pause and the last three from Stop. Receivers start before
    // their senders, so no sample reaches a filter that isn't ready.
    EXPECT_EQ("rtsrts", order);
}

TEST_F(Graph, CompletesWhenEveryRendererHasAndAfreshInEachRun)
{
    FakeRenderer& early = AddRendererBehind(AddSource(video));
    FakeRenderer& late = AddRendererBehind(AddSource(audio));
    // This renderer is done while it is still starting, in both runs, so completion depends on the
    // late one alone.
    early.onStart = [&] {
        early.NotifyComplete();
        return S_OK;
    };

#ifdef _WIN32
    // Wine's graph manager reports its first completion to every later wait, even after a stop or a seek.
    constexpr int kFreshRuns = 1;
#else
    constexpr int kFreshRuns = 2;
#endif
    for (int run = 0; run < 2; ++run) {
        LONG code = 0;
        ASSERT_OK(control->Run());
        // A wait of zero ends in E_ABORT because one renderer is still busy. In the second run the
        // same check shows that the first run's completion was forgotten.
        if (run < kFreshRuns) {
            EXPECT_HR(E_ABORT, events->WaitForCompletion(0, &code));
        }
        // The future must have a name: a temporary one would wait for the thread right here. At
        // the end of the iteration its destructor joins the thread, before the next run begins.
        const auto streaming = std::async(std::launch::async, [&] { late.NotifyComplete(); });
        EXPECT_OK(events->WaitForCompletion(kGenerousWait, &code));
        EXPECT_EQ(EC_COMPLETE, code);
        ASSERT_OK(control->Stop());
        EXPECT_HR(VFW_E_WRONG_STATE, events->WaitForCompletion(0, &code));
    }
}

TEST_F(Graph, AnAbortArrivesWithItsError)
{
    FakeRenderer& renderer = AddRendererBehind(AddSource(video));
    ASSERT_OK(control->Run());
    renderer.NotifyAbort(E_ACCESSDENIED);

    LONG code = 0;
    LONG_PTR error = 0;
    LONG_PTR unused = 0;
    // Other events may arrive first and are passed over. If the abort never comes, GetEvent times
    // out with an error and the assertion ends the test.
    while (code != EC_ERRORABORT)
        ASSERT_OK(events->GetEvent(&code, &error, &unused, kGenerousWait));
    EXPECT_HR(E_ACCESSDENIED, HRESULT(error));
}

TEST_F(Graph, SeeksEveryStreamThroughItsRenderer)
{
    FakeStreamPin& shorter = AddSource(video);
    FakeStreamPin& longer = AddSource(audio);
    shorter.duration = 300;
    longer.duration = 400;
    AddRendererBehind(shorter);
    AddRendererBehind(longer);
    const auto seeking = graph.TryAs<IMediaSeeking>();

    LONGLONG duration = 0;
    ASSERT_OK(seeking->GetDuration(&duration));
    // The streams last 300 and 400, and the graph reports the longer one.
    EXPECT_EQ(longer.duration, duration);

    LONGLONG start = 100;
    LONGLONG stop = 200;
    ASSERT_OK(seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, &stop, AM_SEEKING_AbsolutePositioning));
    const std::pair<LONGLONG, LONGLONG> wanted(100, 200);
    EXPECT_EQ(wanted, shorter.positions);
    EXPECT_EQ(wanted, longer.positions);
    // Cleared so that the values compared below can only come from GetPositions.
    start = stop = 0;
    ASSERT_OK(seeking->GetPositions(&start, &stop));
    EXPECT_EQ(wanted, std::pair(start, stop));

    longer.seekResult = E_UNEXPECTED;
    // One stream that refuses is enough to fail the whole call, though the other accepts. The zero
    // flag leaves the stop position as it is.
    EXPECT_HR(E_UNEXPECTED, seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, &stop, 0));
}

} // namespace
