/*
 * Implements a source that pushes given samples from a thread of its own and a renderer that
 * stores what it receives, so that tests can put a filter between them and compare bytes. Each run
 * starts with a new segment, which empties the renderer's store, then come the samples and, if
 * wanted, the end of the stream. Two helpers at the end make reference pictures with ffmpeg and
 * measure the difference.
 */
#include "filters/PlainFilters.h"

#include "platform/filterbase/Sample.h"
#include "platform/filterbase/Seeking.h"

#include <cmath>

namespace {

class KeepingPin : public FakeInputPin {
public:
    using FakeInputPin::FakeInputPin;

    STDMETHODIMP Receive(IMediaSample* sample) override
    {
        // A pin that is stopped or flushing keeps nothing and passes its state back to the sender.
        if (const HRESULT state = CheckStreaming(); state != S_OK)
            return state;
        BYTE* data = nullptr;
        REFERENCE_TIME start = 0;
        REFERENCE_TIME stop = 0;
        sample->GetPointer(&data);
        sample->GetTime(&start, &stop);
        // Held during onSample too, so that callback must not wait for a new segment on this pin.
        // Tests read `samples` without the lock and should do so once the streaming has ended.
        const std::lock_guard lock(m_mutex);
        Renderer().samples.push_back({std::string(data, data + sample->GetActualDataLength()),
                                      double(start) / kUnitsPerSecond, double(stop) / kUnitsPerSecond});
        return Renderer().onSample();
    }

    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override
    {
        const std::lock_guard lock(m_mutex);
        Renderer().samples.clear();
        return S_OK;
    }

    STDMETHODIMP EndOfStream() override
    {
        if (CheckStreaming() == S_OK)
            Filter().NotifyComplete();
        return S_OK;
    }

private:
    // Holds because PlainRenderer's constructor is where this pin is added.
    PlainRenderer& Renderer() const { return static_cast<PlainRenderer&>(Filter()); }

    std::mutex m_mutex;
};

// Adds seeking to the renderer by handing it on to the filters upstream. Render() makes this
// class, so graphs built with it can seek.
class SeekingRenderer : public SeeksThrough<PlainRenderer> {
public:
    using SeeksThrough::SeeksThrough;

private:
    SeekTargetList SeekTargets() override { return SeekTargetsUpstreamOf(*this); }
};

} // namespace

PlainSource::PlainSource(const CMediaType& type, PlainSamples samples) : m_samples(std::move(samples))
{
    AddOutput({type});
}

void PlainSource::Flush()
{
    // The order matters. Beginning the flush frees a thread that is blocked in a delivery, so the
    // join in OnStop can end; the flush ends only when no old sample can follow. The restarted
    // thread pushes from the first sample and, with sendsEnd set before it starts, ends the
    // stream.
    outputs.front()->DeliverBeginFlush();
    OnStop();
    outputs.front()->DeliverEndFlush();
    sendsEnd = true;
    OnStart();
}

HRESULT PlainSource::OnStart()
{
    m_thread = std::thread(&PlainSource::Push, this);
    return S_OK;
}

HRESULT PlainSource::OnStop()
{
    // Needs a thread that was started and not yet joined. Once it returns, no callback of the
    // source runs any more.
    m_thread.join();
    return S_OK;
}

void PlainSource::Push()
{
    FakeOutputPin& output = *outputs.front();
    output.DeliverNewSegment(0, INT64_MAX);
    beforeSamples();
    for (PlainSample& plain : m_samples) {
        const auto sample =
            Make<CMediaSample>(std::span(reinterpret_cast<BYTE*>(plain.bytes.data()), plain.bytes.size()));
        // Rounded rather than cut, as a time such as 0.04 s has no exact binary form and could
        // fall one unit short of 400,000.
        REFERENCE_TIME start = std::llround(plain.start * kUnitsPerSecond);
        REFERENCE_TIME stop = std::llround(plain.stop * kUnitsPerSecond);
        if (stop > start)
            sample->SetTime(&start, &stop);
        if (output.Deliver(sample.Get()) != S_OK) {
            // Whoever waits for the samples must not wait for ever when the pin took fewer.
            afterSamples();
            return;
        }
    }
    afterSamples();
    if (sendsEnd)
        output.DeliverEndOfStream();
}

PlainRenderer::PlainRenderer(TypePredicate accepts)
{
    AddInput<KeepingPin>(std::move(accepts));
}

std::string PlainRenderer::Bytes() const
{
    std::string bytes;
    for (const PlainSample& sample : samples)
        bytes += sample.bytes;
    return bytes;
}

ComPtr<PlainRenderer> Render(TestGraph& graph, const Pin& output, TypePredicate accepts)
{
    const auto renderer = Make<SeekingRenderer>(std::move(accepts));
    graph.Append(output, graph.Add(renderer));
    return renderer;
}

Pin Feed(TestGraph& graph, const CMediaType& type, PlainSamples samples)
{
    const auto source = Make<PlainSource>(type, std::move(samples));
    graph.Add(source);
    return source->Output();
}

std::string Yv12FromFfmpeg(const std::string& input, const std::string& filter)
{
    // The added steps give video range and 4:2:0 planes, then swap U and V, because YV12 stores V
    // first.
    return Ffmpeg(input + " -an -vf \"" + filter +
                  ",scale=out_range=tv,format=yuv420p,swapuv\" -vsync passthrough -f rawvideo -");
}

double PsnrOfBytes(const std::string& first, const std::string& second)
{
    if (first.empty() || first.size() != second.size())
        return 0;
    double squares = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // Through uint8_t because char may be signed, which would turn 200 into -56.
        const int error = uint8_t(first[i]) - uint8_t(second[i]);
        squares += error * error;
    }
    // Equal bytes make `squares` 0 and the quotient infinite, which the minimum turns into 100. If
    // every byte is off by 1, the result is about 48.1 dB.
    return std::min(100.0, 10 * std::log10(255.0 * 255 * double(first.size()) / squares));
}
