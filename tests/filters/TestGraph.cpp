/*
 * Builds DirectShow graphs step by step for tests and runs them to their end. Filters from the
 * module under test come through its class factory, join the graph and are linked pin by pin, with
 * the output that Append returns feeding the next Append. Setup steps go through Require, which
 * throws, while connecting, seeking, running and stopping return an HRESULT that a test can check.
 * Pins have to be connected before a run, and the events of the graph manager tell when it is
 * over.
 */
#include "filters/TestGraph.h"

#include "platform/support/Module.h"

#include <zar9/filters/Classes.h>

#include <chrono>
#include <cmath>

namespace {

// Limits the wait for a single event, not the whole run: WaitForEnd sets a new deadline before
// each one.
constexpr std::chrono::milliseconds kHangGuard(120'000);

// Asks the module's own class factory, so the filter needs no registration on the machine. The
// module is loaded once per process and stays loaded, and a failed load is remembered too.
HRESULT CreateFromModule(REFCLSID clsid, Filter& filter)
{
    static const HMODULE module = LoadLibraryW((BinFolder() + L"ZAR9Filters" + kModuleExtension).c_str());
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), !module);
    const auto getClassObject = GetExport<LPFNGETCLASSOBJECT>(module, "DllGetClassObject");

    ComPtr<IClassFactory> factory;
    RETURN_IF_FAILED(getClassObject(clsid, IidOf<IClassFactory>(), factory.PutVoid()));
    return factory->CreateInstance(nullptr, IidOf<IBaseFilter>(), filter.PutVoid());
}

/// GoogleTest reports what is thrown as the test's failure.
void Require(HRESULT result, const std::string& step)
{
    if (FAILED(result))
        throw std::runtime_error(step + " failed with " + ResultText(result));
}

// Skips other events until completion. EC_ERRORABORT carries the failure of the streaming in its
// first parameter, and that becomes the result.
HRESULT WaitForEnd(IMediaEvent& events)
{
    for (GraphEvent event; event.code != EC_COMPLETE;) {
        RETURN_IF_FAILED(NextEvent(events, std::chrono::steady_clock::now() + kHangGuard, event));
        RETURN_HR_IF(HRESULT(event.first), event.code == EC_ERRORABORT);
    }
    return S_OK;
}

} // namespace

TestGraph::TestGraph()
{
    Require(CreateComInstance(CLSID_FilterGraph, m_graph), "Creating the graph");
    // Without a clock, renderers do not wait for the time of a sample, so a run takes as long as
    // the processing does.
    As<IMediaFilter>()->SetSyncSource(nullptr);
}

TestGraph::~TestGraph()
{
    StopGraph(*m_graph);
}

Filter TestGraph::Add(REFCLSID clsid)
{
    Filter filter;
    Require(CreateFromModule(clsid, filter), "Creating " + Narrow(GuidToText(clsid)));
    return Add(filter);
}

Filter TestGraph::Add(Filter filter)
{
    Require(m_graph->AddFilter(filter.Get(), nullptr), "Adding a filter");
    return filter;
}

Filter TestGraph::AddSource(REFCLSID clsid, const std::wstring& path)
{
    const Filter source = Add(clsid);
    Require(source.TryAs<IFileSourceFilter>()->Load(path.c_str(), nullptr), "Loading " + Narrow(path));
    return source;
}

Filter TestGraph::AddSplitter(const std::wstring& path)
{
    return AddSplitter(path, CLSID_ZAR9GeneralSplitter);
}

Filter TestGraph::AddSplitter(const std::wstring& path, REFCLSID clsid)
{
    const Filter splitter = Add(clsid);
    Append(PinsOf(*AddSource(CLSID_AsyncReader, path)).at(0), splitter);
    return splitter;
}

Filter TestGraph::AddSink(REFCLSID clsid, const std::wstring& path)
{
    const Filter sink = Add(clsid);
    Require(sink.TryAs<IFileSinkFilter>()->SetFileName(path.c_str(), nullptr), "Naming " + Narrow(path));
    return sink;
}

// A null output gives VFW_E_NOT_FOUND, so a chain that goes on after a filter without outputs
// fails here. ConnectDirect keeps the graph manager from putting converters in between.
HRESULT TestGraph::Connect(const Pin& output, const Filter& next)
{
    const PinList inputs = PinsOf(*next, PINDIR_INPUT);
    const auto input = std::ranges::find_if(inputs, [](const Pin& pin) { return !PeerOf(*pin); });
    RETURN_HR_IF(VFW_E_NOT_FOUND, !output || input == inputs.end());

    // Stays the result when the output offers no types.
    HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
    for (const CMediaType& type : TypesOf(*output)) {
        if (SUCCEEDED(result = m_graph->ConnectDirect(output.Get(), input->Get(), &type)))
            break;
    }
    return result;
}

Pin TestGraph::Append(const Pin& output, const Filter& next)
{
    CLSID clsid{};
    next->GetClassID(&clsid);
    Require(Connect(output, next), "Connecting to " + Narrow(GuidToText(clsid)));
    // Listed after connecting, because a filter such as a splitter may create its outputs once its
    // input is connected.
    const PinList outputs = PinsOf(*next, PINDIR_OUTPUT);
    return outputs.empty() ? nullptr : outputs.front();
}

HRESULT TestGraph::SetRange(double start, double stop)
{
    // Rounds, since a decimal fraction such as 0.1 has no exact double and truncating could lose a
    // unit.
    LONGLONG from = std::llround(start * kUnitsPerSecond);
    LONGLONG to = std::llround(stop * kUnitsPerSecond);
    return As<IMediaSeeking>()->SetPositions(&from, AM_SEEKING_AbsolutePositioning, &to,
                                             AM_SEEKING_AbsolutePositioning);
}

// Stops after a failed run as well, and the failure of the run takes precedence over that of the
// stop.
HRESULT TestGraph::Run()
{
    const HRESULT result = RunToEnd();
    const HRESULT stopped = Stop();
    return FAILED(result) ? result : stopped;
}

HRESULT TestGraph::RunToEnd()
{
    RETURN_IF_FAILED(As<IMediaControl>()->Run());
    return WaitForEnd(*As<IMediaEvent>());
}

HRESULT TestGraph::Stop()
{
    return StopGraph(*m_graph);
}

Pin OutputOf(const Filter& filter, REFGUID majorType, int index)
{
    for (const Pin& pin : PinsOf(*filter, PINDIR_OUTPUT)) {
        const MediaTypes types = TypesOf(*pin);
        // The countdown comes last so that other pins do not count: with video, audio, audio and
        // index 1, the first audio pin lowers it to 0 and the second is returned.
        if (!types.empty() && types.front().majortype == majorType && index-- == 0)
            return pin;
    }
    return nullptr;
}
