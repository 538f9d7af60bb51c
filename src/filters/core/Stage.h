// The filter with one input and one output that every decoder, transform and encoder is.
#pragma once

#include "filters/core/ConfigurableFilter.h"
#include "filters/core/UnitPins.h"

/// The work of a stage during one run. It is made when the graph starts and destroyed when it stops, so that every run
/// starts afresh. Its methods may throw, and a failure aborts the graph.
class Processor {
public:
    virtual ~Processor() = default;

    virtual HRESULT Process(Unit unit, const UnitSink& emit) = 0;
    /// The input has ended: emits what is held back. The stage then sends the end.
    virtual HRESULT Finish(const UnitSink&) { return S_OK; }
    /// Asked for when the first unit leaves, to travel with it.
    virtual CodecParametersPtr Headers() { return nullptr; }
};

using ProcessorPtr = std::unique_ptr<Processor>;

/// Settings belong under Lock(), which is held during the three calls that a derived class answers:
///
///     class CThing : public Implements<CStage, IThingSettings> {
class CStage : public CConfigurableFilter {
public:
    CStage(REFCLSID clsid, IUnknown* outer, UnitForm input, Threading threading);

protected:
    virtual bool AcceptsInput(const CMediaType& type) = 0;
    /// What the output offers and accepts, best first. Asked only while the input is connected.
    virtual MediaTypes OutputTypes() = 0;
    /// The graph starts with both pins connected. A failure fails the start.
    virtual HRESULT Open(ProcessorPtr& processor) = 0;

    /// Whether the output takes a type that it does not offer.
    virtual bool AlsoAcceptsOutput(const CMediaType&) { return false; }

    CUnitInputPin& Input() const { return m_input; }
    CUnitOutputPin& Output() const { return m_output; }

    HRESULT OnStart() override;
    HRESULT OnStop() override;

private:
    class CInput;
    class COutput;

    HRESULT Process(Unit unit);
    HRESULT Emit(Unit unit);
    /// Whatever the timestamps say, no stage works on or passes on frames past the bound of the segment.
    bool IsBeyondBound(const Unit& unit) const;

    // Pins stop in this order, and the input waits for a thread that may be waiting for the output's allocator.
    CUnitOutputPin& m_output;
    CUnitInputPin& m_input;
    const UnitSink m_emit = [this](Unit unit) { return Emit(std::move(unit)); };
    ProcessorPtr m_processor;
    bool m_headersSent = false;
};
