/*
 * Runs pictures through a libavfilter graph built from a text description. Open puts a source
 * before the description and a sink behind it; Push feeds the one and Pull drains the other. Both
 * use the pointers that Open finds at its end, so it must have succeeded first.
 */
#include "filters/av/FilterChain.h"

#include "platform/support/Text.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

HRESULT FilterChain::Open(const std::string& description, const PictureFormat& input)
{
    const std::string graph =
        FormatText("buffer@source=video_size=%dx%d:pix_fmt=%d:time_base=1/%d:pixel_aspect=1/1,%s,buffersink@sink",
                   input.width, input.height, input.pixels, kReferenceTimeBase.den, description.c_str());
    m_graph.reset(Allocated(avfilter_graph_alloc()));
    m_graph->nb_threads = CountThreadsFor(input);
    RETURN_IF_AV_FAILED(avfilter_graph_parse_ptr(m_graph.get(), graph.c_str(), nullptr, nullptr, nullptr));
    RETURN_IF_AV_FAILED(avfilter_graph_config(m_graph.get(), nullptr));
    // The names must match those in the graph text above.
    m_source = avfilter_graph_get_filter(m_graph.get(), "buffer@source");
    m_sink = avfilter_graph_get_filter(m_graph.get(), "buffersink@sink");
    return m_source && m_sink ? S_OK : E_UNEXPECTED;
}

HRESULT FilterChain::Push(FramePtr picture)
{
    // Takes over the picture's reference; the emptied frame is freed on return.
    return ResultFromAv(av_buffersrc_add_frame(m_source, picture.get()));
}

HRESULT FilterChain::Pull(FramePtr& picture)
{
    picture.reset();
    FramePtr ready = NewFrame();
    const int result = av_buffersink_get_frame(m_sink, ready.get());
    RETURN_HR_IF(S_OK, result == AVERROR(EAGAIN) || result == AVERROR_EOF);
    RETURN_IF_AV_FAILED(result);
    // Filters may change the time base, so the sink's own is used.
    ready->pts = av_rescale_q(ready->pts, av_buffersink_get_time_base(m_sink), kReferenceTimeBase);
    picture = std::move(ready);
    return S_OK;
}
