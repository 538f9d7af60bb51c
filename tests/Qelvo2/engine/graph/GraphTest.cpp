/*
 * Checks the layer around filter graphs with fake filters: how graphs are shared, replaced and
 * cleared, how filters are named and found, and how pins are counted and connected. The Stages
 * tests build trees of objects whose children use the graphs of the root, while the Graph fixture
 * owns one CQelvoGraph and passes its raw graph interface to the helper functions. The tests of
 * selectors, connections and requests work without a graph and check the lists that tie pins to
 * stream numbers and types. Many steps depend on the state left by earlier ones, so they cannot be
 * reordered freely.
 */
#include "Qelvo2/engine/graph/BaseObject.h"
#include "Qelvo2/engine/graph/Connections.h"
#include "Qelvo2/engine/graph/LockedFilterList.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/graph/StreamRequest.h"

#include "support/FakeSources.h"
#include "support/Results.h"
#include "support/TraceRecorder.h"

#include <gmock/gmock.h>

#include <thread>

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// Outside the unnamed namespace, because its name shows in the trace.
class CTracedStage : public CZAR9DSBaseObject {
public:
    using CZAR9DSBaseObject::CZAR9DSBaseObject;

    // A success code such as S_FALSE is folded into S_OK without a trace line; a failure is traced
    // and returned unchanged.
    HRESULT Step(HRESULT result)
    {
        RETURN_IF_FAILED_TRACED(result);
        return S_OK;
    }
};

namespace {

constexpr CLSID kSomeClass = "{0E7A11AA-0000-4000-8000-000000000001}"_guid;
constexpr CLSID kOtherClass = "{0E7A11AA-0000-4000-8000-000000000002}"_guid;

TEST(Stages, ShareTheRootsGraph)
{
    HRESULT created = E_FAIL;
    CZAR9DSBaseObject root(L"root", nullptr, &created, true);
    ASSERT_OK(created);
    CZAR9DSBaseObject child(L"child", &root, &created, true);
    // The child also asks for a graph, but the root already has one, and S_FALSE says that none
    // was created.
    EXPECT_HR(S_FALSE, created);
    CZAR9DSBaseObject grandchild(L"grandchild", &child);

    const auto first = grandchild.GetGraph();
    ASSERT_TRUE(first);
    EXPECT_EQ(root.GetGraph(), first);
    EXPECT_FALSE(root.GetGraph(-1) || root.GetGraph(1));
    EXPECT_HR(S_FALSE, child.DeleteGraphs());
    // The child is refused a graph of this name, while one called "Other" is accepted and then
    // shows up at index 1 of the root.
    EXPECT_HR(E_INVALIDARG, child.AddGraph(std::make_shared<CQelvoGraph>(L"BaseGraph")));
    EXPECT_OK(child.AddGraph(std::make_shared<CQelvoGraph>(L"Other")));
    EXPECT_TRUE(root.GetGraph(1));

    EXPECT_OK(root.CreateBaseGraph());
    // The variable first still refers to the old graph, so the new one cannot turn up at the same
    // address and make this comparison misleading.
    EXPECT_NE(first, root.GetGraph());
    EXPECT_FALSE(root.GetGraph(1));
}

TEST(Stages, AnotherThreadCanStopTheGraphWhileItIsReplaced)
{
    CZAR9DSBaseObject root(L"root", nullptr, nullptr, true);
    // Declared after root, so its destructor requests the stop and joins the thread before root is
    // destroyed. The loop uses the result of GetGraph at once, so there must be no moment without
    // a graph during a replacement.
    const std::jthread client([&](std::stop_token done) {
        while (!done.stop_requested()) {
            ASSERT_OK(root.GetGraph()->Stop());
            std::this_thread::yield();
        }
    });
    for (int job = 0; job < 100; ++job)
        ASSERT_OK(root.CreateBaseGraph());
}

TEST(Stages, AGraphThatCannotBeCreatedRefusesEverything)
{
    // While this object lives, creating a filter graph yields no object, which is the state that
    // the rest of the test needs.
    const ScopedClass missing(CLSID_FilterGraph, [] { return nullptr; });
    // Starts as success, so that the failure checked below must have been written by the
    // constructor.
    HRESULT created = S_OK;
    EXPECT_FALSE(CZAR9DSBaseObject(L"root", nullptr, &created, true).GetGraph());
    EXPECT_TRUE(FAILED(created));

    CQelvoGraph graph(L"broken");
    ComPtr<IBaseFilter> filter = Make<FakeFilter>();
    for (const HRESULT result :
         {graph.ClearGraph(), graph.Stop(), graph.AddFilter(filter.Get()), graph.AddFilterByClsid(filter, kSomeClass)})
        EXPECT_HR(E_POINTER, result);
    EXPECT_FALSE(graph.GetCaptureGraphBuilder() || graph.GetGraphConfig() || graph.GetVideoWindow());
}

TEST(Trace, LinesCarryPrefixMessageCodeAndClass)
{
    CTracedStage stage(L"stage", nullptr);
    // Written before the recorder exists, so it must be missing from the text that is compared
    // with "" below.
    stage.TraceText("nobody listens");
    const TraceRecorder trace;
    EXPECT_OK(stage.Step(S_FALSE));
    EXPECT_EQ("", trace.Text());

    // The code is handed back by TraceFailure, which lets a caller trace and return in one
    // statement.
    EXPECT_HR(HRESULT(0xE0000064), stage.TraceFailure(0xE0000064, "pin[%d]", 1));
    EXPECT_THAT(trace.Text(), StartsWith("graph_tests"));
    EXPECT_THAT(trace.Text(), HasSubstr(FormatText("(tid %x)  ", unsigned(GetCurrentThreadId()))));
    EXPECT_THAT(trace.Text(), HasSubstr(" : MSG[pin[1]] Error: 0xe0000064 - "));
    EXPECT_THAT(trace.Text(), EndsWith(". C[class CTracedStage *]\n"));

    EXPECT_HR(VFW_E_NOT_CONNECTED, stage.Step(VFW_E_NOT_CONNECTED));
    EXPECT_THAT(trace.Text(), HasSubstr(" : Error: 0x80040209 - "));
    EXPECT_EQ(2, std::ranges::count(trace.Text(), '\n')) << "The system's line break is dropped.";

    // Far longer than a usual line buffer; the text has to arrive whole and still end in a line
    // break.
    const std::string longText(5000, 'x');
    stage.TraceText("%s", longText.c_str());
    EXPECT_THAT(trace.Text(), EndsWith(" : " + longText + "\n"));
}

class Graph : public testing::Test {
protected:
    // The local pointer is gone on return, so the reference is kept alive by the graph. It must
    // not be used after the filter has left the graph unless the caller holds a pointer of its
    // own.
    FakeFilter& Add(REFCLSID clsid = GUID_NULL)
    {
        const auto filter = Make<FakeFilter>(clsid);
        EXPECT_OK(manager.AddFilter(filter.Get()));
        return *filter;
    }

    CQelvoGraph manager{L"test"};
    // Initialised from manager and so declared after it; the pointer is not counted and is good
    // only as long as manager lives.
    IFilterGraph2* const graph = manager.GetFilterGraph2();
};

TEST_F(Graph, ClearingRemovesConnectedFiltersAndGivesUpOnOneThatWillNotGo)
{
    struct StubbornPin : FakeInputPin {
        using FakeInputPin::FakeInputPin;
        // Refuses to let go while holdsOn is set, which keeps its filter from being taken out of
        // the graph.
        STDMETHODIMP Disconnect() override { return holdsOn ? E_FAIL : FakeInputPin::Disconnect(); }
        bool holdsOn = true;
    };
    FakeFilter& source = Add();
    FakeFilter& sink = Add();
    // Held by a counted pointer because ClearGraph removes the filter, and the check after it
    // still needs the address.
    const ComPtr<IBaseFilter> other = &Add();
    source.AddOutput({FakeAudioType()});
    StubbornPin& pin = sink.AddInput<StubbornPin>();
    const ComPtr<IPin> keepAlive = &pin;
    ASSERT_OK(ConnectFilters(&source, &sink, graph));

    // Clearing reports success although the stubborn filter stays, and still removes the others.
    // Only the second call, after holdsOn is reset, empties the graph.
    EXPECT_OK(manager.ClearGraph());
    EXPECT_HR(S_FALSE, IsFilterInGraph(graph, other.Get()));
    pin.holdsOn = false;
    EXPECT_OK(manager.ClearGraph());
    EXPECT_TRUE(FiltersOf(*graph).empty());
    pin.Disconnect();
}

TEST_F(Graph, AnAbortOfOpeningReachesTheFiltersInTheGraphUntilItIsCleared)
{
    // Counts the abort calls that reach it. The plain filter added further down does not implement
    // IAMOpenProgress and has to be passed over.
    struct Opener : Implements<FakeFilter, IAMOpenProgress> {
        STDMETHODIMP QueryProgress(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
        STDMETHODIMP AbortOperation() override { return ++aborts, S_OK; }
        int aborts = 0;
    };
    const auto opener = [&] {
        const auto filter = Make<Opener>();
        EXPECT_OK(manager.AddFilter(filter.Get()));
        return filter;
    };
    const auto before = opener();
    const auto removed = opener();
    ASSERT_OK(manager.RemoveFilter(removed.Get()));
    Add();

    manager.AbortOpening();
    EXPECT_EQ(1, before->aborts);
    EXPECT_EQ(0, removed->aborts);
    // The graph remembers the abort, so a filter added later is aborted as well, once. ClearGraph
    // ends this state, as the last check shows.
    EXPECT_EQ(1, opener()->aborts) << "Added after the abort";
    ASSERT_OK(manager.ClearGraph());
    EXPECT_EQ(0, opener()->aborts) << "Added after the graph was cleared";
}

TEST_F(Graph, AFilterIsNamedByTheCallerItsModuleOrItsAddress)
{
    FakeClasses classes;
    classes.Add(ClassOf(component::kAviWriter), [](FakeFilter&) {});
    classes.Add(kSomeClass, [](FakeFilter&) {});
    const auto nameGiven = [&](REFCLSID clsid, const wchar_t* name) {
        ComPtr<IBaseFilter> filter;
        EXPECT_OK(manager.AddFilterByClsid(filter, clsid, name));
        return Narrow(FilterNameOf(filter.Get()));
    };
    EXPECT_EQ("Mine", nameGiven(ClassOf(component::kAviWriter), L"Mine"));
    EXPECT_EQ("ZAR9 AVI WriterMS", nameGiven(ClassOf(component::kAviWriter), nullptr));
    // Without a name from the caller or the module, the name is "F-" and two hexadecimal digits
    // for each byte of a pointer, 2 + 16 = 18 characters in a 64-bit process.
    EXPECT_THAT(nameGiven(kSomeClass, nullptr), AllOf(StartsWith("F-"), testing::SizeIs(2 + 2 * sizeof(void*))));
}

TEST_F(Graph, TheDemultiplexerIsBehindAFileReaderOrElseTheSourceItself)
{
    FakeFilter& source = Add(kSomeClass);
    FakeFilter& next = Add(kOtherClass);
    next.AddPassThrough();
    source.AddOutput<FakeReaderPin>({FakeAudioType()});
    CLSID clsid{};
    ComPtr<IBaseFilter> found;
    // The source is not connected yet, so there is nothing behind it to report.
    EXPECT_HR(S_FALSE, FindDemultiplexer(graph, &found, 0, &clsid));
    ASSERT_OK(ConnectFilters(&source, &next, graph));

    EXPECT_OK(FindDemultiplexer(graph, &found, 0, &clsid));
    EXPECT_TRUE(found == &next && clsid == kOtherClass);
    EXPECT_OK(FindSourceFilter(graph, &found, 0, &clsid));
    EXPECT_TRUE(found == &source && clsid == kSomeClass);
    EXPECT_HR(S_FALSE, FindSourceFilter(graph, &found, 1, &clsid));
    // An unsuccessful search has to clear both results, which still hold the source found just
    // before.
    EXPECT_TRUE(!found && clsid == GUID_NULL);
    EXPECT_HR(E_INVALIDARG, FindSourceFilter(graph, nullptr, 0, nullptr));

    // With an ordinary output in place of the reader pin, the source itself counts as the
    // demultiplexer. Passing no filter pointer is allowed here because the class identifier is
    // asked for.
    source.RemovePin(*source.outputs[0]);
    source.AddOutput({FakeAudioType()});
    EXPECT_OK(FindDemultiplexer(graph, nullptr, 0, &clsid));
    EXPECT_EQ(kSomeClass, clsid);
}

TEST_F(Graph, PinsAreFoundAndCountedByDirectionAndType)
{
    FakeFilter& filter = Add();
    filter.AddInput();
    filter.AddOutput({CMediaType(MEDIATYPE_Interleaved, MEDIASUBTYPE_dvsd)});
    filter.AddOutput({FakeAudioType()});
    filter.AddOutput({FakeVideoType(MEDIASUBTYPE_DVD_SUBPICTURE), FakeAudioType()});

    ComPtr<IPin> pin;
    // Index 1 is the second output that offers audio. That is outputs[2], whose audio type comes
    // only second in its list, so all types of a pin are looked at here.
    EXPECT_OK(GetFilterPinWithMediaType(&filter, PINDIR_OUTPUT, 1, pin, MEDIATYPE_Audio));
    EXPECT_EQ(filter.outputs[2], pin.Get());
    EXPECT_HR(E_FAIL, GetInputPin(&filter, 1, pin));
    // The failed call has to reset the pin, which still held the match from the search before.
    EXPECT_FALSE(pin);

    using enum PinKind;
    // Video counts the DV pin and the subpicture pin. The latter is not counted as audio although
    // it offers audio second, so Audio gives 1, in contrast to the search by type above.
    for (const auto& [kind, expected] : {std::pair{Any, 3u}, {Video, 2}, {Audio, 1}, {Text, 0}, {Subpicture, 1}}) {
        uint32_t count = 0;
        EXPECT_HR(S_FALSE, CountPinsByKind(&filter, PINDIR_OUTPUT, count, kind));
        EXPECT_EQ(expected, count) << int(kind);
    }
}

TEST_F(Graph, ConnectingTriesTheGivenTypeAndThenThoseOnOffer)
{
    FakeOutputPin& output = Add().AddOutput({});
    FakeInputPin& input = Add().AddInput(TypesLike(MEDIATYPE_Video));
    const CMediaType refused = FakeAudioType();
    EXPECT_HR(E_FAIL, ConnectPinsTryingTypes(&output, &input, graph));
    output.types = {refused};
    // When the only type on offer is refused, the error of the connection attempt itself comes
    // back, not the E_FAIL used when there is no type to try.
    EXPECT_HR(graph->ConnectDirect(&output, &input, &refused), ConnectPinsTryingTypes(&output, &input, graph));

    output.types = {refused, FakeVideoType(MEDIASUBTYPE_YUY2), FakeVideoType(MEDIASUBTYPE_YV12)};
    // Each pair holds the index of the given type and of the one expected in use. Type 0 is
    // refused, so the first acceptable one on offer, 1, is taken; type 2 works and is used
    // although 1 comes earlier.
    for (const auto& [given, expected] : {std::pair{0, 1}, {2, 2}}) {
        CQVMediaType used;
        EXPECT_OK(ConnectPins(&output, &input, graph, &output.types[given], &used));
        EXPECT_TRUE(used == output.types[expected] && input.Type() == used);
        // The next round can connect the same two pins only after both ends are free again.
        DisconnectBothEnds(output);
    }
}

TEST_F(Graph, AFilterListTouchesOnlyTheGraphThatItIsGiven)
{
    CQelvoGraph elsewhere(L"elsewhere");
    const auto stranger = Make<FakeFilter>();
    stranger->AddInput();
    ASSERT_OK(elsewhere.AddFilter(stranger.Get()));
    LockedFilterList list;
    for (IBaseFilter* filter : {stranger.Get(), &Add(), &Add()})
        ASSERT_OK(list.Add(filter));

    EXPECT_HR(VFW_E_NOT_CONNECTED, list.IsInputPinConnected(0, 0));
    EXPECT_HR(E_INVALIDARG, list.Remove(graph, 3));
    // The stranger leaves the list but stays in its own graph. The list closes up, so index 0 in
    // the next removal is the first filter of this graph.
    EXPECT_OK(list.Remove(graph, 0));
    EXPECT_HR(kInAnotherGraph, IsFilterInGraph(graph, stranger.Get()));
    EXPECT_OK(list.Remove(graph, 0));
    EXPECT_EQ(1u, FiltersOf(*graph).size());
    EXPECT_OK(list.RemoveAllFromGraph(graph));
    EXPECT_TRUE(FiltersOf(*graph).empty() && list.GetCount() == 0);
}

StreamSelector Selecting(int32_t value)
{
    StreamSelector selector;
    selector.FromInt(value);
    return selector;
}

TEST(StreamSelector, ReadsTheNumbersOfJobDocuments)
{
    // Each row holds a value, the stream ID and the index. Values up to 31 are an index, those
    // from 32 to 999 an ID limited to 255, and from 1000 on an index again after subtracting 1000,
    // so 1003 gives 3. A negative value selects index 0.
    const std::tuple<int32_t, int, int> cases[] = {{-5, 0, 0},    {31, 0, 31},  {32, 32, 0}, {300, 255, 0},
                                                   {999, 255, 0}, {1000, 0, 0}, {1003, 0, 3}};
    for (const auto& [value, id, index] : cases) {
        const StreamSelector selector = Selecting(value);
        EXPECT_EQ(id, selector.GetSID()) << value;
        EXPECT_EQ(index, selector.GetIndex()) << value;
        EXPECT_TRUE(selector.IsValid() && selector.IsIDEmpty() == (id == 0));
    }
}

TEST(Connections, AreFoundByKindAndCopiedUpToAnEmptyOne)
{
    const auto filter = Make<FakeFilter>();
    CZAR9ConnectonImpl list, copy;
    EXPECT_HR(E_INVALIDARG, copy.CopyFrom(list));
    int32_t number = 0;
    for (const CMediaType& type : {FakeVideoType(MEDIASUBTYPE_YV12), FakeAudioType(), FakeAudioType(0x55)})
        ASSERT_OK(list.Add(&filter->AddOutput({}), Selecting(number++), type.majortype, type));
    const auto& pins = filter->outputs;
    // An entry needs a selector that is not empty and a definite kind; kAnyStreamKind serves only
    // for queries.
    EXPECT_HR(E_INVALIDARG, list.Add(pins[0], {}, MEDIATYPE_Audio, {}));
    EXPECT_HR(E_INVALIDARG, list.Add(pins[0], Selecting(0), kAnyStreamKind, {}));

    ASSERT_OK(copy.CopyFrom(list));
    ComPtr<IPin> pin;
    CQVMediaType type;
    StreamSelector selector;
    // The index counts within the kind asked for: audio 1 is the third entry, while kAnyStreamKind
    // with index 1 gives the second.
    EXPECT_OK(copy.GetConnection(pin, type, &selector, MEDIATYPE_Audio, 1));
    EXPECT_TRUE(pin == pins[2] && type == FakeAudioType(0x55) && selector == Selecting(2));
    EXPECT_OK(copy.GetConnection(pin, type, nullptr, kAnyStreamKind, 1));
    EXPECT_TRUE(pin == pins[1] && !type.OrNull());
    EXPECT_HR(E_FAIL, copy.GetConnection(pin, type, nullptr, MEDIATYPE_Video, 1));
    EXPECT_HR(E_FAIL, copy.FindConnection(pin, Selecting(1), MEDIATYPE_Video));

    EXPECT_OK(copy.ReplaceConnection(pins[1], pins[0], type));
    EXPECT_OK(copy.FindConnection(pin, Selecting(1), MEDIATYPE_Audio));
    EXPECT_EQ(pins[0], pin.Get());
    // The entry was moved to pins[0] above, so pins[1] can no longer be found in the copy.
    EXPECT_HR(E_INVALIDARG, copy.ReplaceConnection(pins[1], pins[0], type));

    // Replacing a pin by null is allowed and leaves an empty entry in the middle of the list.
    // Copying stops there with an error, keeps the one entry before it and drops what the copy
    // held earlier.
    EXPECT_OK(list.ReplaceConnection(pins[1], nullptr, type));
    EXPECT_HR(E_INVALIDARG, copy.CopyFrom(list));
    EXPECT_EQ(1u, copy.GetCount(kAnyStreamKind));
}

TEST(StreamRequests, KeepTheirOwnCopyOfTheTarget)
{
    StreamRequestList list, copy;
    // Gives the copy an entry of its own, which Assign has to replace and not extend.
    copy.AddRequest(kSubpictureMajorType, {}, nullptr);
    {
        // Destroyed at the end of this block, before the comparison, so a request that had kept
        // only the pointer would refer to a dead object.
        const CMediaType target = FakeVideoType(MEDIASUBTYPE_YV12);
        list.AddRequest(MEDIATYPE_Video, Selecting(0), &target, 1, 8);
        list.AddRequest(MEDIATYPE_Audio, Selecting(0), nullptr);
    }
    copy.Assign(list);
    list.Clear();

    ASSERT_EQ(2u, copy.GetCount());
    EXPECT_TRUE(!copy.GetAt(0)->noTargetType && copy.GetAt(0)->targetType == FakeVideoType(MEDIASUBTYPE_YV12));
    EXPECT_TRUE(copy.GetAt(1)->noTargetType && !copy.GetAt(2));
    EXPECT_OK(copy.FindByMajorType(MEDIATYPE_Audio));
    EXPECT_HR(S_FALSE, copy.FindByMajorType(kSubpictureMajorType));
}

} // namespace
