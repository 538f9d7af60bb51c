// Graphs of the real filters, built by hand. A step that must work fails the test when it does not.
#pragma once

#include "platform/filterbase/Topology.h"
#include "support/Files.h"
#include "support/Results.h"
#include "support/media/Tools.h"

using Filter = ComPtr<IBaseFilter>;
using Pin = ComPtr<IPin>;

class TestGraph {
public:
    TestGraph();
    ~TestGraph();

    /// Takes the class from the filter module in the build's bin folder.
    Filter Add(REFCLSID clsid);
    Filter Add(Filter filter);
    /// A filter that loads the file.
    Filter AddSource(REFCLSID clsid, const std::wstring& path);
    /// The file source with a splitter behind it, by default the general one. Returns the splitter.
    Filter AddSplitter(const std::wstring& path);
    Filter AddSplitter(const std::wstring& path, REFCLSID clsid);
    /// A filter that writes the file.
    Filter AddSink(REFCLSID clsid, const std::wstring& path);

    /// Connects to the filter's first free input, with the first offered type that it takes.
    HRESULT Connect(const Pin& output, const Filter& next);
    /// Connects, and returns the filter's first output if it has one.
    Pin Append(const Pin& output, const Filter& next);
    Pin Append(const Pin& output, REFCLSID clsid) { return Append(output, Add(clsid)); }

    /// In seconds.
    HRESULT SetRange(double start, double stop);
    /// Runs without a clock to the end and stops: S_OK, or the failure of the start, the streaming or the stop.
    HRESULT Run();
    /// Runs to the end and stays running, so that the filters still tell where they are: on stopping, a graph
    /// manager may seek them to its own position.
    HRESULT RunToEnd();
    HRESULT Stop();

    template <class Interface>
    ComPtr<Interface> As() const
    {
        return m_graph.TryAs<Interface>();
    }

private:
    ComPtr<IGraphBuilder> m_graph;
};

/// The filter's n-th output that offers the major type; null without one.
Pin OutputOf(const Filter& filter, REFGUID majorType, int index = 0);
