/*
 * Gives each test a new, empty filter graph and short ways to fill it. A filter is added first,
 * then gets its pins, and is connected last. The references handed out are borrowed: they hold
 * while the graph keeps the filter.
 */
#pragma once

#include "platform/filterbase/Topology.h"
#include "support/FakeRenderer.h"
#include "support/FakeSources.h"
#include "support/Results.h"

/// The platform's graph manager, for fake filters.
class GraphFixture : public testing::Test {
protected:
    static constexpr LONG kGenerousWait = 60'000;

    void SetUp() override
    {
        ASSERT_OK(CreateComInstance(CLSID_FilterGraph, graph));
        ASSERT_OK(graph.As(control));
        ASSERT_OK(graph.As(events));
        // With no clock, samples are not held back until their presentation time, so tests don't
        // run in real time.
        ASSERT_OK(graph.TryAs<IMediaFilter>()->SetSyncSource(nullptr));
    }

    /// The graph keeps the filter alive.
    template <class Filter = FakeFilter>
    Filter& Add(const wchar_t* name = nullptr)
    {
        const auto filter = Make<Filter>();
        // SUCCEEDED also admits VFW_S_DUPLICATE_NAME, with which the filter has been added.
        EXPECT_TRUE(SUCCEEDED(graph->AddFilter(filter.Get(), name)));
        return *filter;
    }

    FakeStreamPin& AddSource(const CMediaType& type) { return Add().AddOutput<FakeStreamPin>({type}); }

    FakeRenderer& AddRendererBehind(IPin& output)
    {
        FakeRenderer& renderer = Add<FakeRenderer>();
        EXPECT_OK(graph->ConnectDirect(&output, &renderer.AddInput(), nullptr));
        return renderer;
    }

    const CMediaType video = FakeVideoType(MEDIASUBTYPE_YV12);
    const CMediaType audio = FakeAudioType();
    ComPtr<IGraphBuilder> graph;
    ComPtr<IMediaControl> control;
    ComPtr<IMediaEvent> events;
};
