// Two filters as another maker would write them: they know media samples and nothing of the module's units.
#pragma once

#include "filters/TestGraph.h"
#include "support/FakeFilter.h"

#include <thread>

/// Times are in seconds.
struct PlainSample {
    std::string bytes;
    double start = 0;
    double stop = 0; ///< Not after `start` for a sample without times.
};

using PlainSamples = std::vector<PlainSample>;

/// Pushes its samples on every run.
class PlainSource : public FakeFilter {
public:
    PlainSource(const CMediaType& type, PlainSamples samples);

    Pin Output() const { return outputs.front(); }

    /// Starts over while the graph runs, as after a seek.
    void Flush();

    bool sendsEnd = true;
    // These run on the pushing thread; the second also where the pin takes fewer samples than there are.
    std::function<void()> beforeSamples = [] {};
    std::function<void()> afterSamples = [] {};

private:
    HRESULT OnStart() override;
    HRESULT OnStop() override;
    void Push();

    PlainSamples m_samples;
    std::thread m_thread;
};

/// A renderer that keeps what reaches it since the last start or flush.
class PlainRenderer : public FakeFilter {
public:
    explicit PlainRenderer(TypePredicate accepts = AnyType());

    CMediaType Type() const { return inputs.front()->Type(); }
    std::string Bytes() const;

    PlainSamples samples;
    /// Runs on the streaming thread and is the answer to each sample.
    std::function<HRESULT()> onSample = [] { return S_OK; };
};

/// Connects a new renderer.
ComPtr<PlainRenderer> Render(TestGraph& graph, const Pin& output, TypePredicate accepts = AnyType());
/// Adds a new source, and returns its output.
Pin Feed(TestGraph& graph, const CMediaType& type, PlainSamples samples);

/// Pictures as YV12 holds them. `input` is what precedes ffmpeg's output options; `filter` ends in the wanted size.
std::string Yv12FromFfmpeg(const std::string& input, const std::string& filter = "null");

/// In dB; 0 for different lengths and 100 for equal bytes.
double PsnrOfBytes(const std::string& first, const std::string& second);
