#pragma once

#include "filters/av/Pictures.h"

extern "C" {
#include <libavfilter/avfilter.h>
}

/// A libavfilter graph with one picture input and one output. Times are in 100 ns.
class FilterChain {
public:
    HRESULT Open(const std::string& description, const PictureFormat& input);

    /// Null ends the input.
    HRESULT Push(FramePtr picture);
    /// Leaves the pointer empty when no picture is ready.
    HRESULT Pull(FramePtr& picture);

private:
    AvPtr<AVFilterGraph, avfilter_graph_free> m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
};
