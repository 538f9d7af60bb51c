/*
 * Reads an opened container on a thread of its own and plays it through output pins: one for each
 * track, or a single DV pin when the AVI splitter holds interleaved DV. SetContainer builds the
 * pins, and OnStart gathers the connected ones into feeds for the reader. A seek through a pin
 * reaches CDemuxer::SetPositions, which stops the reader, moves the start and stop, and starts it
 * again. The reader must be joined before the container or the pins go. m_outputs keeps the order
 * of the container's tracks, since one index serves both.
 */
#include "filters/sources/Demuxer.h"

#include "filters/av/MediaTypes.h"
#include "filters/sources/DvTypes.h"
#include "filters/sources/Playback.h"
#include "platform/filterbase/Seeking.h"
#include "platform/support/Text.h"

#include <zar9/filters/Sources.h>

#include <algorithm>

namespace {

/// A duration that has been through floating point comes back a little short.
constexpr int64_t kRoundingAllowance = kUnitsPerSecond / 1000;

/// "Video 0 (h264)", with the codec as FFmpeg names it, by which a host can name a stream that nothing decodes.
std::wstring PinNameOf(const Track& track, size_t number)
{
    // The number counts across all kinds, because AddOutputs passes the number of pins made so
    // far: a video and an audio track become "Video 0" and "Audio 1".
    const wchar_t* const kind = track.IsVideo() ? L"Video " : track.IsAudio() ? L"Audio " : L"Subpicture ";
    return kind + std::to_wstring(number) + L" (" + Widen(avcodec_get_name(track.codec->codec_id)) + L")";
}

/// Applies one half of IMediaSeeking::SetPositions.
HRESULT Move(int64_t& position, const LONGLONG* value, DWORD flags, int64_t incrementBase)
{
    const DWORD how = flags & AM_SEEKING_PositioningBitsMask;
    RETURN_HR_IF(S_OK, how == AM_SEEKING_NoPositioning);
    RETURN_IF_NULL(value);
    const int64_t base = how == AM_SEEKING_AbsolutePositioning   ? 0
                         : how == AM_SEEKING_RelativePositioning ? position
                                                                 : incrementBase;
    // Saturates, so a huge increment stops at the 64-bit limit and does not wrap round. The
    // position is changed even when the result is an error, so callers pass a copy.
    position = av_sat_add64(base, *value);
    return position < 0 ? E_INVALIDARG : S_OK;
}

} // namespace

class CDemuxer::COutput final : public Implements<Seekable<CUnitOutputPin>, IZAR9SplitterPinInfo> {
public:
    COutput(CDemuxer& demuxer, std::wstring name, CMediaType type, DWORD streamId)
        : Implements(demuxer, std::move(name)), m_demuxer(demuxer), m_offered(std::move(type)), m_streamId(streamId)
    {}

    MediaTypes OfferedTypes() override { return {m_offered}; }

    STDMETHODIMP GetDuration(LONGLONG* duration) override { return Answer(duration, m_demuxer.m_duration); }

    /// The current position is where the segment starts; a renderer adds how far it has come.
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override
    {
        if (current)
            *current = m_demuxer.m_start;
        if (stop)
            *stop = m_demuxer.m_stop;
        return S_OK;
    }

    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override
    try {
        RETURN_IF_FAILED(m_demuxer.SetPositions(current, currentFlags, stop, stopFlags));
        // What is asked back is the absolute time after the move, whatever form it was given in.
        return GetPositions(currentFlags & AM_SEEKING_ReturnTime ? current : nullptr,
                            stopFlags & AM_SEEKING_ReturnTime ? stop : nullptr);
    }
    CATCH_RETURN()

    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP GetStreamInfo(ZAR9StreamInfo* info) override { return Answer(info, {sizeof *info, m_streamId, {}}); }

    STDMETHODIMP GetSubpictureInfo(ZAR9SubpictureInfo* info) override
    {
        return m_offered.subtype == MEDIASUBTYPE_DVD_SUBPICTURE ? Answer(info, {sizeof *info, m_streamId}) : E_FAIL;
    }

private:
    CDemuxer& m_demuxer;
    const CMediaType m_offered;
    const DWORD m_streamId;
};

void CDemuxer::SetContainer(std::unique_ptr<Container> container)
{
    for (COutput* output : std::exchange(m_outputs, {}))
        RemovePin(*output);
    m_container = std::move(container);
    m_start = 0;
    // The stop starts out at the duration, which SegmentToPlay takes to mean the end.
    m_stop = m_duration = m_container ? m_container->Duration() : 0;
    if (m_container)
        AddOutputs();
}

HRESULT CDemuxer::OpenContainer(ByteSourcePtr bytes)
{
    auto container = std::make_unique<Container>(std::move(bytes));
    // A container that fails to open leaves the present one and its pins in place.
    RETURN_IF_FAILED(container->Open());
    SetContainer(std::move(container));
    return S_OK;
}

void CDemuxer::AddOutputs()
{
    const Tracks& tracks = m_container->GetTracks();
    // Those who use the AVI splitter expect to put the DV splitter behind it.
    if (m_container->IsInterleavedDv() && ClassId() == CLSID_AviSplitter) {
        m_outputs.push_back(&AddPin<COutput>(*this, L"DV", InterleavedDvType(tracks), tracks.front().streamId));
        return;
    }
    for (const Track& track : tracks) {
        m_outputs.push_back(&AddPin<COutput>(*this, PinNameOf(track, m_outputs.size()),
                                             ToStoredMediaType(*track.codec, track.frameRate), track.streamId));
    }
}

HRESULT CDemuxer::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags)
{
    const AutoLock lock(Lock());
    int64_t newStart = m_start;
    int64_t newStop = m_stop;
    RETURN_IF_FAILED(Move(newStart, current, currentFlags, newStart));
    // An incremental stop counts from the new start, which must therefore be worked out first:
    // with the start moved to 20 s, an increment of 5 s stops at 25 s.
    RETURN_IF_FAILED(Move(newStop, stop, stopFlags, newStart));
    RETURN_HR_IF(E_INVALIDARG, !IsPlausibleTime(newStart));

    if (!IsStopped()) {
        // The flush begins first to release a reader that is blocked in a delivery; otherwise the
        // join could wait forever. It ends only once the reader is gone, so no old packet can slip
        // in behind it.
        std::ranges::for_each(m_outputs, &COutput::DeliverBeginFlush);
        StopReading();
        std::ranges::for_each(m_outputs, &COutput::DeliverEndFlush);
    }
    m_start = newStart;
    m_stop = newStop;
    return IsStopped() ? S_OK : OnStart();
}

Segment CDemuxer::SegmentToPlay() const
{
    // Decoders cut only at a stop that lies before the duration.
    if (m_container->EndsEarly()) {
        const int64_t stop = std::min<int64_t>(m_stop, m_duration - 1);
        return {.start = m_start, .stop = stop, .bound = stop};
    }
    // A stop within 1 ms of the duration counts as the end. With a duration of 100,000,000, a stop
    // at 99,995,000 plays on without a cut, and one at 99,980,000 cuts there.
    if (m_stop < m_duration - kRoundingAllowance)
        return {.start = m_start, .stop = m_stop, .bound = m_stop};
    // Where every packet was read, damage alone has times past the duration.
    const int64_t bound = m_container->IsMeasured() ? m_duration - 1 : av_sat_add64(m_duration, kDurationSlack);
    return {.start = m_start, .stop = kEndless, .bound = bound};
}

HRESULT CDemuxer::OnStart()
{
    std::vector<Feed> feeds;
    for (size_t track = 0; track < m_outputs.size(); ++track) {
        if (m_outputs[track]->IsConnected())
            feeds.emplace_back(*m_outputs[track], m_container->GetTracks()[track], track);
    }
    if (!feeds.empty()) {
        // The segment is worked out before the thread starts, so the reader never sees the
        // positions change under it. With no pin connected there is no thread at all.
        m_reader = std::thread([this, feeds = std::move(feeds), segment = SegmentToPlay()]() mutable {
            AbortIfFailed(*this, Read(std::move(feeds), segment));
        });
    }
    return S_OK;
}

HRESULT CDemuxer::OnStop()
{
    StopReading();
    return S_OK;
}

// An exception that left the thread would end the process, so it becomes a result here, for
// AbortIfFailed.
HRESULT CDemuxer::Read(std::vector<Feed> feeds, Segment segment) noexcept
try {
    return Play(*m_container, feeds, segment);
}
CATCH_RETURN()

void CDemuxer::StopReading()
{
    if (!m_reader.joinable())
        return;
    // Cancelling makes a read in progress fail, so that the join returns. The flag is cleared only
    // after the join, or the old reader might carry on; left set, it would fail the next reader at
    // once.
    m_container->SetCancelled(true);
    m_reader.join();
    m_container->SetCancelled(false);
}
