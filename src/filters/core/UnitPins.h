// Pins that speak in units. Between two of them a unit is handed over as it is; to and from anyone else's pin it
// travels as plain bytes in a media sample.
#pragma once

#include "filters/core/RawUnits.h"
#include "filters/core/UnitWorker.h"
#include "platform/filterbase/StreamPins.h"

ZAR9_INTERFACE_ID(IUnitReceiver, "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3F10}")
struct IUnitReceiver : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ReceiveUnit(Unit& unit) = 0;
    /// A filter further up is about to abort the graph.
    virtual void STDMETHODCALLTYPE ReceiveAbort() = 0;
};

/// Marks a pin whose packets are whole access units.
ZAR9_INTERFACE_ID(IUnitSender, "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3F11}")
struct IUnitSender : IUnknown {};

/// Raw video and PCM are converted to the form that an input asks for.
enum class UnitForm { Packets, Frames, AsSent };

enum class Threading { SendersThread, OwnThread };

/// In 100 ns: the most by which a duration that a source states may fall short of its content.
inline constexpr int64_t kDurationSlack = kUnitsPerSecond;

/// Leaves Accepts and OnUnit to be written. An override of OnStart or OnStop calls the one here too.
class CUnitInputPin : public Implements<CBaseInputPin, IUnitReceiver> {
public:
    CUnitInputPin(CBaseFilter& filter, std::wstring name, UnitForm form, Threading threading = Threading::SendersThread)
        : Implements(filter, std::move(name)), m_form(form), m_threading(threading)
    {}

    STDMETHODIMP ReceiveUnit(Unit& unit) override;
    STDMETHODIMP_(void) ReceiveAbort() override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

    /// In 100 ns; kEndless when the segment reaches the end of the source, whose duration may be an estimate.
    int64_t SegmentLength() const { return m_segmentLength; }
    /// In 100 ns from the segment's start: what no unit of the segment reaches, whatever its timestamps say. The
    /// segment's length, or else what remains of the source with a second's slack; kEndless when neither is known.
    int64_t Bound() const;

    /// Whether this pin or a filter further up has aborted the graph since it started.
    bool WasAborted() const { return m_aborted; }
    /// In 100 ns; kEndless when it is unknown.
    int64_t SourceDuration() const { return m_sourceDuration; }
    bool IsFedByUnitPin() const { return bool(Peer().TryAs<IUnitSender>()); }

protected:
    /// Takes each unit and then the end, one call at a time, and none once the pin's OnStop has returned. It may throw.
    /// A failure aborts the graph and is the last call. It must not wait for another input of the filter, since one
    /// source may feed both.
    virtual HRESULT OnUnit(Unit unit) = 0;

    /// A flush begins: release whatever OnUnit may be waiting for.
    virtual void OnFlushing() {}
    /// A flush ends, and no OnUnit is under way: forget the stream so far.
    virtual HRESULT OnFlushed() { return S_OK; }

    HRESULT OnStart() override;
    void OnStop() override;

private:
    void BeginStream();
    void EndStream();
    HRESULT Consume(Unit unit) noexcept;
    HRESULT ConvertAndPassOn(Unit unit) noexcept;

    const UnitForm m_form;
    const Threading m_threading;
    std::atomic<int64_t> m_sourceDuration = kEndless;
    std::atomic<int64_t> m_segmentLength = kEndless;
    std::atomic<int64_t> m_segmentStart = 0;
    std::atomic<bool> m_aborted = false;

    std::mutex m_streamMutex; ///< Held during OnUnit; guards the next two.
    bool m_streaming = false;
    std::optional<RawUnits> m_raw;

    UnitWorker m_worker;
};

/// Leaves OfferedTypes to be written. A stream is DeliverNewSegment, then Send for each unit and for the end.
class CUnitOutputPin : public Implements<CBaseOutputPin, IUnitSender> {
public:
    using Implements::Implements;

    /// A UnitSink. An unconnected pin takes everything.
    HRESULT Send(Unit unit);

protected:
    ALLOCATOR_PROPERTIES NeededBuffers() override;
    HRESULT OnConnect() override;
    void OnDisconnect() override;
    HRESULT OnStart() override;

private:
    HRESULT SendAsSamples(Unit unit);

    ComPtr<IUnitReceiver> m_unitReceiver; ///< Changes only while the filter is stopped.
    bool m_isFirstSample = true;
};

/// What a streaming thread does with its result: any failure but VFW_E_WRONG_STATE aborts the graph.
void AbortIfFailed(CBaseFilter& filter, HRESULT result);
