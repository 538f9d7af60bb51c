/*
 * Moves units between filters, directly when the peer is a unit pin and as media samples
 * otherwise. Incoming samples become packets in Receive and join the path of ReceiveUnit, which
 * leads, on the sender's thread or the worker's, to Consume, a conversion to the wanted form, and
 * OnUnit. BeginStream and EndStream open and close that path around runs and flushes, with
 * m_streaming under m_streamMutex as the gate. Consume reports a failure to the graph and answers
 * VFW_E_WRONG_STATE, so that filters further up do not report it again.
 */
#include "filters/core/UnitPins.h"

#include <algorithm>

namespace {

// Media types do not say how large these can be.
constexpr LONG kCompressedPictureBytes = 16 << 20;
constexpr LONG kAudioSampleBytes = 1 << 20;

HRESULT ReadSample(IMediaSample& sample, PacketPtr& packet)
{
    BYTE* data = nullptr;
    RETURN_IF_FAILED(sample.GetPointer(&data));
    packet = NewPacket();
    RETURN_IF_AV_FAILED(av_new_packet(packet.get(), sample.GetActualDataLength()));
    std::copy_n(data, packet->size, packet->data);

    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    if (const HRESULT timed = sample.GetTime(&start, &stop); SUCCEEDED(timed)) {
        packet->pts = start;
        // Only S_OK means that the sample has a stop time too; a start alone leaves the duration
        // at 0.
        packet->duration = timed == S_OK ? std::max<int64_t>(stop - start, 0) : 0;
    }
    packet->flags = sample.IsSyncPoint() == S_OK ? AV_PKT_FLAG_KEY : 0;
    return S_OK;
}

int64_t DurationOf(const ComPtr<IPin>& pin)
{
    const auto seeking = pin.TryAs<IMediaSeeking>();
    LONGLONG duration = 0;
    return seeking && SUCCEEDED(seeking->GetDuration(&duration)) && duration > 0 ? duration : kEndless;
}

/// What another maker's pin has answered, as a UnitSink would.
HRESULT AsSinkResult(HRESULT result)
{
    // Both answers mean that the peer is stopping or flushing. Left as they are, S_FALSE would
    // pass for success and VFW_E_NOT_COMMITTED would abort the graph.
    return result == S_FALSE || result == VFW_E_NOT_COMMITTED ? VFW_E_WRONG_STATE : result;
}

void PassAbortDownstream(CBaseFilter& filter) noexcept
try {
    // The peer of an input pin is a sender and not a receiver, so the walk only goes downstream,
    // filter by filter.
    for (CBasePin* pin : filter.Pins()) {
        if (const auto receiver = pin->Peer().TryAs<IUnitReceiver>())
            receiver->ReceiveAbort();
    }
} catch (const std::bad_alloc&) {
    // The graph must hear of the abort all the same.
}

} // namespace

void AbortIfFailed(CBaseFilter& filter, HRESULT result)
{
    if (FAILED(result) && result != VFW_E_WRONG_STATE) {
        // Pins downstream are marked before the graph hears of it, so WasAborted is already true
        // there when the graph reacts.
        PassAbortDownstream(filter);
        filter.NotifyAbort(result);
    }
}

STDMETHODIMP_(void) CUnitInputPin::ReceiveAbort()
{
    m_aborted = true;
    PassAbortDownstream(Filter());
}

STDMETHODIMP CUnitInputPin::ReceiveUnit(Unit& unit)
try {
    RETURN_HR_IF(VFW_E_WRONG_STATE, CheckStreaming() != S_OK);
    return m_threading == Threading::OwnThread ? m_worker.Push(std::move(unit)) : Consume(std::move(unit));
}
CATCH_RETURN()

STDMETHODIMP CUnitInputPin::Receive(IMediaSample* sample)
try {
    RETURN_IF_NULL(sample);
    if (const HRESULT state = CheckStreaming(); state != S_OK || sample->GetActualDataLength() <= 0)
        return state;

    Unit unit;
    RETURN_IF_FAILED(ReadSample(*sample, unit.packet));
    const HRESULT result = ReceiveUnit(unit);
    // S_FALSE is how Receive tells a sender to stop without an error.
    return result == VFW_E_WRONG_STATE ? S_FALSE : result;
}
CATCH_RETURN()

STDMETHODIMP CUnitInputPin::EndOfStream()
{
    Unit end;
    const HRESULT result = ReceiveUnit(end);
    return result == VFW_E_WRONG_STATE ? CheckStreaming() : result;
}

int64_t CUnitInputPin::Bound() const
{
    if (m_segmentLength != kEndless)
        return m_segmentLength;
    // A source of 60 s played from 20 s gives 400000000 plus the slack of 10000000.
    return m_sourceDuration == kEndless ? kEndless : av_sat_add64(m_sourceDuration - m_segmentStart, kDurationSlack);
}

STDMETHODIMP CUnitInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double)
{
    m_segmentStart = std::max<int64_t>(start, 0);
    // A stop at or past the source's end counts as none, so that Bound falls back on the source's
    // duration with its slack.
    m_segmentLength = stop >= m_sourceDuration || stop <= start ? kEndless : av_sat_sub64(stop, start);
    return S_OK;
}

STDMETHODIMP CUnitInputPin::BeginFlush()
{
    const AutoLock lock(Filter().Lock());
    CBaseInputPin::BeginFlush();
    // This must precede EndStream, which waits for an OnUnit under way and would hang on one that
    // is blocked.
    if (!Filter().IsStopped())
        OnFlushing();
    EndStream();
    return S_OK;
}

STDMETHODIMP CUnitInputPin::EndFlush()
try {
    const AutoLock lock(Filter().Lock());
    EndStream();
    if (!Filter().IsStopped()) {
        const HRESULT result = OnFlushed();
        AbortIfFailed(Filter(), result);
        RETURN_IF_FAILED(result);
        BeginStream();
    }
    return CBaseInputPin::EndFlush();
}
CATCH_RETURN()

HRESULT CUnitInputPin::OnStart()
{
    m_aborted = false;
    if (IsConnected()) {
        m_sourceDuration = DurationOf(Peer());
        m_segmentLength = kEndless;
        m_segmentStart = 0;
        BeginStream();
    }
    return CBaseInputPin::OnStart();
}

void CUnitInputPin::OnStop()
{
    EndStream();
}

void CUnitInputPin::BeginStream()
{
    if (m_threading == Threading::OwnThread)
        m_worker.Start([this](Unit unit) { return Consume(std::move(unit)); });
    const std::lock_guard lock(m_streamMutex);
    // A fresh converter each time, so that no decoder state or running time outlasts a flush.
    m_raw.emplace(Type());
    m_streaming = true;
}

void CUnitInputPin::EndStream()
{
    // The worker is stopped before the mutex is taken, because its Consume needs that mutex and
    // waiting for it while holding the mutex would deadlock. Taking the mutex then waits out a
    // Consume on the sender's thread.
    m_worker.Stop();
    const std::lock_guard lock(m_streamMutex);
    m_streaming = false;
    m_raw.reset();
}

HRESULT CUnitInputPin::Consume(Unit unit) noexcept
{
    const std::lock_guard lock(m_streamMutex);
    RETURN_HR_IF(VFW_E_WRONG_STATE, !m_streaming);
    // Read before the unit is moved away.
    const bool last = unit.IsEnd();
    const HRESULT result = ConvertAndPassOn(std::move(unit));
    // The end or any failure closes the gate until the next BeginStream.
    m_streaming = SUCCEEDED(result) && !last;
    if (FAILED(result) && result != VFW_E_WRONG_STATE)
        m_aborted = true;
    AbortIfFailed(Filter(), result);
    return FAILED(result) ? VFW_E_WRONG_STATE : S_OK;
}

HRESULT CUnitInputPin::ConvertAndPassOn(Unit unit) noexcept
try {
    const HRESULT converted = m_form == UnitForm::Packets  ? RawUnits::ToPacket(unit)
                              : m_form == UnitForm::Frames ? m_raw->ToFrame(unit)
                                                           : S_OK;
    // S_FALSE, for a damaged packet, skips OnUnit but counts as success, so the stream goes on
    // with the next one.
    return converted == S_OK ? OnUnit(std::move(unit)) : converted;
}
CATCH_RETURN()

HRESULT CUnitOutputPin::Send(Unit unit)
{
    if (m_unitReceiver)
        return m_unitReceiver->ReceiveUnit(unit);
    return IsConnected() ? AsSinkResult(SendAsSamples(std::move(unit))) : S_OK;
}

HRESULT CUnitOutputPin::SendAsSamples(Unit unit)
{
    if (unit.IsEnd())
        return DeliverEndOfStream();

    // A unit that already holds a packet passes through unchanged, so there is a packet from here
    // on.
    RETURN_IF_FAILED(RawUnits::ToPacket(unit));
    const AVPacket& packet = *unit.packet;
    ComPtr<IMediaSample> sample;
    BYTE* buffer = nullptr;
    RETURN_IF_FAILED(GetDeliveryBuffer(sample));
    RETURN_IF_FAILED(sample->GetPointer(&buffer));
    RETURN_HR_IF(VFW_E_BUFFER_OVERFLOW, packet.size > sample->GetSize());
    std::copy_n(packet.data, packet.size, buffer);
    sample->SetActualDataLength(packet.size);

    if (REFERENCE_TIME start = packet.pts == AV_NOPTS_VALUE ? packet.dts : packet.pts; start != AV_NOPTS_VALUE) {
        REFERENCE_TIME stop = av_sat_add64(start, packet.duration);
        sample->SetTime(&start, packet.duration > 0 ? &stop : nullptr);
        // Preroll lies wholly before the segment: a sample at -400000 lasting 400000 ends at 0 and
        // is preroll, but one lasting 600000 ends at 200000 and is not.
        sample->SetPreroll(start < 0 && stop <= 0);
    }
    sample->SetSyncPoint((packet.flags & AV_PKT_FLAG_KEY) != 0);
    sample->SetDiscontinuity(std::exchange(m_isFirstSample, false));
    return Deliver(sample.Get());
}

ALLOCATOR_PROPERTIES CUnitOutputPin::NeededBuffers()
{
    const CMediaType type = Type();
    // Send bypasses the allocator between unit pins, so one byte will do there. A fixed sample
    // size of 1 or less is not taken for a picture's size.
    const LONG bytes = Peer().TryAs<IUnitReceiver>()                    ? 1
                       : type.majortype == MEDIATYPE_Audio              ? kAudioSampleBytes
                       : type.bFixedSizeSamples && type.lSampleSize > 1 ? LONG(type.lSampleSize)
                                                                        : kCompressedPictureBytes;
    return {.cBuffers = 2, .cbBuffer = bytes, .cbAlign = 1};
}

HRESULT CUnitOutputPin::OnConnect()
{
    RETURN_IF_FAILED(CBaseOutputPin::OnConnect());
    m_unitReceiver = Peer().TryAs<IUnitReceiver>();
    return S_OK;
}

void CUnitOutputPin::OnDisconnect()
{
    m_unitReceiver.Reset();
    CBaseOutputPin::OnDisconnect();
}

HRESULT CUnitOutputPin::OnStart()
{
    m_isFirstSample = true;
    return CBaseOutputPin::OnStart();
}
