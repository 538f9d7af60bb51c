// What our graph manager and its companions do beyond what every such manager does.
#include "platform/GraphFixture.h"

#include <zar9/filters/Classes.h>

#include <future>

namespace {

using GraphRuntime = GraphFixture;

TEST_F(GraphRuntime, KeepsNamesApartAndRefusesStrangersAndLoops)
{
    FakeFilter& first = Add(L"Twin");
    const auto second = Make<FakeFilter>();
    // The second filter is not in the graph yet, so the graph refuses although the input takes any
    // type. Both pins stay on their filters and serve as outputs[0] and inputs[0] below.
    EXPECT_HR(VFW_E_NOT_IN_GRAPH, graph->ConnectDirect(&first.AddOutput({video}), &second->AddInput(), nullptr));

    // A success code: the filter is added all the same, under a name with a number appended.
    EXPECT_HR(VFW_S_DUPLICATE_NAME, graph->AddFilter(second.Get(), L"Twin"));
    ComPtr<IBaseFilter> found;
    EXPECT_OK(graph->FindFilterByName(L"Twin 0001", found.Put()));
    EXPECT_EQ(second.Get(), found.Get());

    EXPECT_OK(graph->ConnectDirect(first.outputs[0], second->inputs[0], nullptr));
    // The first filter already feeds the second, so a connection back would close a loop.
    EXPECT_HR(VFW_E_CIRCULAR_GRAPH, graph->ConnectDirect(&second->AddOutput({video}), &first.AddInput(), nullptr));
}

TEST_F(GraphRuntime, ReconnectingAgreesOnTheTypeAnew)
{
    FakeOutputPin& output = AddSource(video);
    const FakeRenderer& renderer = AddRendererBehind(output);
    // The pins are connected with video at this point. With audio alone on offer, the input can
    // only end up with audio if Reconnect negotiates again instead of reusing the old type.
    output.types = {audio};
    ASSERT_OK(graph->Reconnect(renderer.inputs[0]));
    EXPECT_EQ(audio, renderer.inputs[0]->Type());
}

TEST_F(GraphRuntime, AnEnumeratorThatIsResetSeesRemovals)
{
    Add();
    Add();
    ComPtr<IEnumFilters> filters;
    ASSERT_OK(graph->EnumFilters(filters.Put()));
    // A removal changes the list under the enumerator, hence the Reset before each further Next.
    // Starting over repeats nothing, because the filter just seen is gone: two rounds empty the
    // graph and the third Next ends the loop.
    for (ComPtr<IBaseFilter> filter; filters->Next(1, filter.Put(), nullptr) == S_OK; filters->Reset())
        ASSERT_OK(graph.TryAs<IGraphConfig>()->RemoveFilterEx(filter.Get(), 0));
    EXPECT_TRUE(FiltersOf(*graph).empty());
}

TEST_F(GraphRuntime, AFilterThatCannotStartStopsTheOthers)
{
    FakeFilter& source = Add();
    FakeRenderer& renderer = AddRendererBehind(source.AddOutput({video}));
    // Run has to hand back this very error, and neither filter may be left running, whichever of
    // them was started first.
    source.onStart = [] { return E_ACCESSDENIED; };

    EXPECT_HR(E_ACCESSDENIED, control->Run());
    EXPECT_TRUE(source.IsStopped() && renderer.IsStopped());
}

TEST_F(GraphRuntime, AnAbortIsNotOvertakenByCompletion)
{
    FakeRenderer& renderer = AddRendererBehind(AddSource(video));
    ASSERT_OK(control->Run());
    // The order matters: the abort comes first, so it is what the wait must report, even though
    // the completion is also there by then.
    renderer.NotifyAbort(E_FAIL);
    renderer.NotifyComplete();

    LONG code = 0;
    EXPECT_OK(events->WaitForCompletion(INFINITE, &code));
    EXPECT_EQ(EC_ERRORABORT, code);
}

TEST_F(GraphRuntime, AnotherThreadMayStopItWhileItIsBuiltRunAndAwaited)
{
    std::atomic<bool> done = false;
    // The future of std::async waits for its thread when it is destroyed, so `done` must be set on
    // every way out. The checks in the loop below are therefore EXPECT: an ASSERT would return
    // early and leave the thread spinning.
    auto stopper = std::async(std::launch::async, [&] {
        while (!done)
            control->Stop();
    });
    for (int round = 0; round < 50; ++round) {
        FakeRenderer& renderer = AddRendererBehind(AddSource(video));
        LONG code = 0;
        EXPECT_OK(control->Run());
        // Nothing here calls NotifyComplete, so only the other thread's Stop can end the wait. It
        // makes no difference whether that Stop comes before the wait or during it.
        EXPECT_HR(VFW_E_WRONG_STATE, events->WaitForCompletion(kGenerousWait, &code));
        EXPECT_OK(graph->RemoveFilter(&renderer));
    }
    done = true;
}

/// A file of MJPEG and PCM, with fakes in place of the general splitter and decoder.
class AutomaticConnection : public GraphFixture {
protected:
    static FakeFilter* NewReader()
    {
        auto* reader = new FakeFileSource;
        reader->AddOutput({CMediaType(MEDIATYPE_Stream, GUID_NULL)});
        // Any path but "clip" is refused with a code that the tests can recognise when RenderFile
        // passes it on.
        reader->onLoad = [](const std::wstring& path) { return path == L"clip" ? S_OK : E_ACCESSDENIED; };
        return reader;
    }

    // The outputs exist from the start, one for each type, and do not depend on what the input is
    // connected with.
    static FakeFilter* NewConverter(TypePredicate accepts, const std::vector<CMediaType>& outputs)
    {
        auto* filter = new FakeFilter;
        filter->AddInput(std::move(accepts));
        for (const CMediaType& type : outputs)
            filter->AddOutput({type});
        return filter;
    }

    // The renderer takes this one type only, so a connection to it shows that the graph found a
    // path ending in exactly that type.
    FakeInputPin& AddSinkFor(const CMediaType& type)
    {
        return Add<FakeRenderer>().AddInput(TypesLike(type.majortype, type.subtype));
    }

    // The factories below capture `this` and read the types when a filter is made. The type is
    // declared before the registrations, so it is there before them and outlives them.
    const CMediaType compressed = FakeVideoType(MEDIASUBTYPE_MJPG);
    ScopedClass reader{CLSID_AsyncReader, NewReader};
    ScopedClass splitter{CLSID_ZAR9GeneralSplitter, [this] {
                             return NewConverter(TypesLike(MEDIATYPE_Stream), {compressed, audio});
                         }};
    ScopedClass decoder{CLSID_ZAR9GeneralDecoder, [this] { return NewConverter(TypesLike(MEDIATYPE_Video), {video}); }};
};

TEST_F(AutomaticConnection, RenderFileAddsWhatLeadsToTheRenderersInTheGraph)
{
    EXPECT_HR(E_ACCESSDENIED, graph->RenderFile(L"other", nullptr));
    // The clip loads this time, but there is no renderer for either stream. What was added on the
    // way has to be taken out again, as the empty graph shows.
    EXPECT_HR(VFW_E_CANNOT_RENDER, graph->RenderFile(L"clip", nullptr));
    EXPECT_TRUE(FiltersOf(*graph).empty());

    FakeInputPin& screen = AddSinkFor(video);
    EXPECT_HR(VFW_S_PARTIAL_RENDER, graph->RenderFile(L"clip", nullptr));
    EXPECT_EQ(video, screen.Type());
    // Reader, splitter, decoder and screen. The audio finds no renderer, which makes the result
    // partial.
    EXPECT_EQ(4u, FiltersOf(*graph).size());

    // This time the video needs no decoder.
    AddSinkFor(compressed);
    AddSinkFor(audio);
    EXPECT_OK(graph->RenderFile(L"clip", nullptr));
    // The four from before, the two new sinks, and a second reader and splitter. The first screen
    // is already taken, and the compressed video goes straight from the splitter to its sink.
    EXPECT_EQ(8u, FiltersOf(*graph).size());
}

TEST_F(AutomaticConnection, TheCaptureBuilderConnectsThroughRegisteredFiltersOrLeavesNoTrace)
{
    ComPtr<IBaseFilter> source;
    ComPtr<ICaptureGraphBuilder2> builder;
    ASSERT_OK(graph->AddSourceFilter(L"clip", L"Source", source.Put()));
    ASSERT_OK(CreateComInstance(CLSID_CaptureGraphBuilder2, builder));
    ASSERT_OK(builder->SetFiltergraph(graph.Get()));
    const auto renderTo = [&](FakeInputPin& sink) {
        return builder->RenderStream(nullptr, nullptr, PinsOf(*source)[0].Get(), nullptr, &sink.Filter());
    };

    // The decoder offers nothing but `video`, which this sink refuses. Filters tried in between
    // must be gone afterwards, leaving the source and the sink.
    EXPECT_HR(VFW_E_CANNOT_CONNECT, renderTo(AddSinkFor(FakeVideoType(MEDIASUBTYPE_NV12))));
    EXPECT_EQ(2u, FiltersOf(*graph).size());

    FakeInputPin& screen = AddSinkFor(video);
    EXPECT_OK(renderTo(screen));
    EXPECT_TRUE(screen.IsConnected());
}

TEST_F(AutomaticConnection, AnExactSearchFindsTheGeneralDecoderForAnyCodec)
{
    // The mapper takes each type as a pair of major type and subtype, so the count of 1 passed
    // below covers both GUIDs of an array.
    const GUID input[] = {MEDIATYPE_Video, SubtypeFromFourCC("ABCD")};
    const GUID output[] = {MEDIATYPE_Video, MEDIASUBTYPE_YV12};
    ComPtr<IFilterMapper2> mapper;
    ComPtr<IEnumMoniker> found;
    ASSERT_OK(CreateComInstance(CLSID_FilterMapper2, mapper));
    // The search is exact and wants both an input and an output of the given types. The lowest
    // merit is one above MERIT_DO_NOT_USE, which leaves out filters that have just that merit.
    ASSERT_OK(mapper->EnumMatchingFilters(found.Put(), 0, TRUE, MERIT_DO_NOT_USE + 1, TRUE, 1, input, nullptr, nullptr,
                                          FALSE, TRUE, 1, output, nullptr, nullptr));

    const auto monikers = ItemsOf<IMoniker>(*found);
    ASSERT_EQ(1u, monikers.size());
    ComPtr<IBaseFilter> filter;
    ASSERT_OK(monikers[0]->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid()));
    // Binding the moniker creates the fixture's fake decoder, recognisable by the one type it
    // offers.
    EXPECT_EQ(MediaTypes{video}, TypesOf(*PinsOf(*filter, PINDIR_OUTPUT)[0]));
}

TEST_F(AutomaticConnection, TheDmoWrapperStandsForItsFilter)
{
    ComPtr<IDMOWrapperFilter> wrapper;
    ASSERT_OK(CreateComInstance(CLSID_DMOWrapperFilter, wrapper));
    // A failed Init must leave the wrapper fit for another, since the same object is used below.
    EXPECT_HR(REGDB_E_CLASSNOTREG, wrapper->Init(SubtypeFromCode(1), DMOCATEGORY_VIDEO_DECODER));
    ASSERT_OK(wrapper->Init(CLSID_ZAR9GeneralDecoder, DMOCATEGORY_VIDEO_DECODER));

    const auto filter = wrapper.TryAs<IBaseFilter>();
    FakeOutputPin& source = AddSource(compressed);
    ASSERT_OK(graph->AddFilter(filter.Get(), L"Decoder"));
    // Pin 0 is the input and pin 1 the output, in the order in which NewConverter adds them.
    ASSERT_OK(graph->ConnectDirect(&source, PinsOf(*filter)[0].Get(), nullptr));
    AddRendererBehind(*PinsOf(*filter)[1]);

    ComPtr<IMediaSample> sample;
    ASSERT_OK(control->Run());
    ASSERT_OK(source.GetDeliveryBuffer(sample));
    // The fake decoder's input drops the sample, so nothing reaches the renderer. Success only
    // shows that the input behind the wrapper accepts samples while the graph runs.
    EXPECT_OK(source.Deliver(sample.Get()));
    ASSERT_OK(control->Stop());
    ASSERT_OK(graph->RemoveFilter(filter.Get()));
    EXPECT_FALSE(source.IsConnected());
}

TEST(ErrorText, EndsInALineBreakAndIsNeverCut)
{
    const HRESULT diskFull = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    wchar_t wide[MAX_ERROR_TEXT_LEN];
    const DWORD length = AMGetErrorTextW(diskFull, wide, MAX_ERROR_TEXT_LEN);
    EXPECT_EQ(L"The disk is full.\r\n", std::wstring(wide, length));

    // The text has 19 characters, and a buffer of 19 has no room for the terminator. The call must
    // then return 0 and leave an empty string rather than a shortened text.
    std::string narrow(length, 'x');
    EXPECT_EQ(0u, AMGetErrorTextA(diskFull, narrow.data(), length));
    EXPECT_EQ('\0', narrow[0]);
    EXPECT_EQ(0u, AMGetErrorTextW(HRESULT(0x8BADF00D), wide, MAX_ERROR_TEXT_LEN));
}

} // namespace
