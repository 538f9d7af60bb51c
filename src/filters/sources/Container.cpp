#include "filters/sources/Container.h"

#include "filters/sources/Timing.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>

HRESULT Container::Open()
{
    RETURN_IF_FAILED(OpenInput());
    m_tracks = FindTracks(*m_input);
    RETURN_HR_IF(VFW_E_UNSUPPORTED_STREAM, m_tracks.empty());

    const AVInputFormat& format = *m_input->Context().iformat;
    const AVCodecParameters& first = *m_tracks.front().codec;
    m_isInterleavedDv = m_input->IsFormat("avi") && first.codec_id == AV_CODEC_ID_DVVIDEO && first.codec_tag == 0;
    // The index that FFmpeg makes for DV while it reads has one wrong entry.
    const bool lacksDvIndex = m_isInterleavedDv && avformat_index_get_entries_count(m_input->Streams()[0]) <= 1;
    m_canSeek = !(format.flags & AVFMT_NOTIMESTAMPS) && !lacksDvIndex;
    for (Track& track : m_tracks) {
        if (track.IsVideo() && track.frameRate.num == 0 && m_canSeek) {
            m_isAtBeginning = false;
            SetFrameRate(track, MeasureFrameRate(*m_input, track));
        }
    }
    if (m_input->IsFormat("avi"))
        RETURN_IF_FAILED(CheckChunkRates());
    for (Track& track : m_tracks) {
        if (track.lateness > 0 && track.codec->codec_id == AV_CODEC_ID_MPEG4) {
            RETURN_IF_FAILED(ReadFromBeginning());
            // An AVI of MPEG-4 with B-frames packed behind the pictures before them, whose writer says so (DivX and
            // XviD do): FFmpeg shows each picture one frame after the chunk that begins its slot, as it holds the
            // first back until the next chunk, and the pictures stay where FFmpeg shows them against the sound.
            if (PacksBFrames(*m_input, track))
                track.lateness = 0;
        }
    }
    // FLV is written live as often as not, and FFmpeg's reader of live FLV expects jumps.
    const bool mayJump = format.flags & AVFMT_TS_DISCONT || m_input->IsFormat("flv");
    m_jumps = mayJump ? Timeline::Jumps::Close : Timeline::Jumps::Keep;
    m_origin = FindOrigin(*m_input, m_tracks);
    RETURN_IF_FAILED(CheckLateStarts());
    if (m_input->IsFormat("ogg")) {
        bool isChained = false;
        RETURN_IF_FAILED(LooksChained(*m_bytes, isChained));
        m_chain.emplace(m_tracks, isChained);
    }
    return FindDuration();
}

HRESULT Container::Open(DiscProgram program)
{
    m_format = "mpeg";
    RETURN_IF_FAILED(OpenInput());
    m_tracks = FindTracks(*m_input);
    RETURN_HR_IF(VFW_E_UNSUPPORTED_STREAM, m_tracks.empty());

    // Whatever their codec, the audio streams of a disc are numbered in the low bits of their IDs.
    constexpr uint32_t kNumberMask = 7;
    std::ranges::stable_sort(m_tracks, {},
                             [](const Track& t) { return std::pair(t.IsAudio(), t.streamId & kNumberMask); });
    std::ranges::move(program.subpictures, std::back_inserter(m_tracks));
    m_origin = program.firstTimestamp + program.start;
    m_beginning = -program.start;
    m_duration = program.duration;
    m_endsEarly = program.endsEarly;
    for (Track& track : m_tracks)
        track.start = m_beginning;
    return S_OK;
}

HRESULT Container::OpenInput()
{
    m_isAtBeginning = false;
    m_input.emplace(*m_bytes, &m_cancelled);
    RETURN_IF_FAILED(m_input->Open(m_format));
    m_input->Context().skip_estimate_duration_from_pts = m_format != nullptr;
    RETURN_IF_FAILED(m_input->ExamineStreams());
    m_isAtBeginning = true;
    return S_OK;
}

HRESULT Container::ReadFromBeginning()
{
    if (!m_isAtBeginning)
        RETURN_IF_FAILED(OpenInput());
    m_isAtBeginning = false;
    return S_OK;
}

HRESULT Container::CheckChunkRates()
{
    // The header's rate is the only clock of an AVI's pictures, so damage to it moves every one. The sound that lies
    // among them is a second witness; a valid file whose pictures last for minutes has its sound among them too. A rate
    // of a picture a second or more is taken as it is.
    constexpr double kLargestDisagreement = 8;
    for (Track& track : m_tracks) {
        if (!track.IsVideo() || (track.frameRate.num > 0 && av_q2d(track.frameRate) >= 1))
            continue;
        RETURN_IF_FAILED(ReadFromBeginning());
        const AVRational measured = InterleavedRate(*m_input, track);
        const double header = av_q2d(m_input->Streams()[track.index]->avg_frame_rate);
        if (measured.num == 0) {
            // Without sound, a picture that stays for longer than an hour says only that the header is damaged.
            RETURN_HR_IF(VFW_E_INVALID_FILE_FORMAT, header > 0 && header < 1 && !IsUsableFrameRate(header));
            continue;
        }
        const double ratio = av_q2d(measured) / (track.frameRate.num > 0 ? av_q2d(track.frameRate) : header);
        if (track.frameRate.num == 0 || ratio > kLargestDisagreement || ratio < 1 / kLargestDisagreement) {
            track.timeBase = av_inv_q(measured);
            SetFrameRate(track, measured);
            track.lateness = track.reorderDelay;
            m_canSeek = false;
        }
    }
    return S_OK;
}

HRESULT Container::CheckLateStarts()
{
    // Only a start this late is looked into. Later ones stand where their packets go on from them: a stream that a
    // recording begins later, or one cut at its beginning. In MPEG streams, whose clock may jump anyway, every later
    // start is damage: FFmpeg describes a stream from what it finds in the first seconds, so of a whole file's stream
    // that begins later it knows too little to decode it.
    constexpr int64_t kLatestStart = 10 * kUnitsPerSecond;
    for (Track& track : m_tracks) {
        if (track.start <= kLatestStart || track.index < 0)
            continue;
        if (m_input->IsMpegSystem()) {
            track.start = 0;
            continue;
        }
        RETURN_IF_FAILED(ReadFromBeginning());
        if (!StartsWithItsPackets(*m_input, track))
            track.start = 0;
    }
    return S_OK;
}

bool Container::Recount(const AVStream& stream, TimedPacket& timed)
{
    const AVRational timeBase = m_tracks[timed.track].TimeBaseIn(stream);
    if (!m_chain) {
        av_packet_rescale_ts(timed.packet.get(), timeBase, kReferenceTimeBase);
        return true;
    }
    const OggChain::Verdict verdict = m_chain->Take(timed.track, stream, timeBase, *timed.packet);
    timed.setsUp = verdict.kind == OggChain::Kind::SetsUp;
    return verdict.kind != OggChain::Kind::Empty;
}

HRESULT Container::FindDuration()
{
    // Each file of a chain counts from 0, and FFmpeg states the last one's length, so the length is the sum of what it
    // states for each file alone. Nor can a time inside a chain be sought, so a start is reached by reading from the
    // beginning.
    if (m_chain && m_chain->IsChained()) {
        m_canSeek = false;
        std::optional<int64_t> stated;
        RETURN_IF_FAILED(StatedChainLength(*m_bytes, &m_cancelled, stated));
        if (!stated)
            return MeasureDuration();
        m_duration = *stated;
        return S_OK;
    }
    m_duration = StatedDuration(*m_input, m_tracks, m_origin);
    // An AVI without its index has only its header's word for its length, and its packets' times are their count.
    const bool lacksIndex = m_input->IsFormat("avi") && std::ranges::all_of(m_input->Streams(), [](AVStream* stream) {
                                return avformat_index_get_entries_count(stream) <= 1;
                            });
    if (m_duration <= 0 || lacksIndex)
        return MeasureDuration();
    if (!m_input->IsMpegSystem()) {
        // Where a header states the length, its writer may have stated it before it knew it, as live writers do, or
        // wrongly, and a decoder plays the packets that follow all the same; so the last packets are a witness too.
        // Elsewhere the length comes from the packets themselves, as from MP4's tables, AVI's and NUT's index, a WAV's
        // size of its sound, which its reader keeps to, or an Ogg file's last page; or a track's times may count from
        // another time than the container's, as a GStreamer writer's ASF does.
        constexpr std::string_view kStatedInHeaders[] = {"flv", "matroska,webm", "flac"};
        if (m_canSeek &&
            std::ranges::any_of(kStatedInHeaders, [&](std::string_view name) { return m_input->IsFormat(name); })) {
            m_isAtBeginning = false;
            const std::optional<int64_t> end = EndOfLastPackets(*m_input, m_tracks, m_origin, m_bytes->Size());
            if (!end)
                return MeasureDuration();
            m_duration = std::max(m_duration, *end);
        }
        // FFmpeg times MP3's frames by their count from the length that a header states, so that the last packets
        // cannot contradict it; the bytes that a second of them takes can, where the file holds far more of them.
        if (m_canSeek && m_input->IsFormat("mp3")) {
            m_isAtBeginning = false;
            const auto sound = std::ranges::find_if(m_tracks, &Track::IsAudio);
            const std::optional<int64_t> byBytes =
                sound == m_tracks.end() ? std::nullopt : LengthByBytes(*m_input, *sound, m_bytes->Size());
            if (byBytes && *byBytes > m_duration + m_duration / 2)
                return MeasureDuration();
        }
        return S_OK;
    }

    // This duration is the last timestamp less the first, which means nothing if the clock jumps between them.
    constexpr int64_t kQuicklyRead = 4 << 20;
    if (m_bytes->Size() <= kQuicklyRead)
        return MeasureDuration();
    m_isAtBeginning = false;
    return RunsSteadily(*m_input, m_tracks.front(), m_bytes->Size()) ? S_OK : MeasureDuration();
}

HRESULT Container::MeasureDuration()
{
    std::vector<size_t> all(m_tracks.size());
    std::iota(all.begin(), all.end(), 0);
    RETURN_IF_FAILED(Rewind(all));

    // Each track ends where its last packets are. One that went back from further on was damaged there.
    struct End {
        int64_t decodeTime = std::numeric_limits<int64_t>::min();
        int64_t time = 0;
    };
    std::vector<End> ends(m_tracks.size());
    for (TimedPacket timed;;) {
        RETURN_IF_FAILED(Read(timed));
        if (!timed)
            break;
        End& end = ends[timed.track];
        // Told apart in unsigned numbers, in which the difference of any two times is exact.
        if (timed.decodeTime < end.decodeTime &&
            uint64_t(end.decodeTime) - uint64_t(timed.decodeTime) > kUnitsPerSecond)
            end.time = 0;
        end.decodeTime = timed.decodeTime;
        const int64_t latestShow = LatestShowTime(m_tracks[timed.track], timed.decodeTime);
        end.time = std::max(end.time, std::min(timed.showTime, latestShow) + timed.packet->duration);
    }
    m_duration = std::ranges::max(ends, {}, &End::time).time;
    m_isMeasured = true;
    m_canSeek = m_canSeek && !m_timeline->HasClosedJump();
    return S_OK;
}

HRESULT Container::Rewind(std::span<const size_t> tracks)
{
    // Seeking to the beginning would not bring back everything, such as what to skip of an encoder's first samples.
    if (!m_isAtBeginning)
        RETURN_IF_FAILED(OpenInput());
    BeginReading(tracks, Timeline::From::Beginning);
    return S_OK;
}

HRESULT Container::Seek(std::span<const size_t> tracks, int64_t time)
{
    const Track& leader = m_tracks[tracks.front()];
    if (m_canSeek && time > leader.start && leader.index >= 0) {
        if (!m_isAtBeginning)
            RETURN_IF_FAILED(OpenInput());
        BeginReading(tracks, Timeline::From::Elsewhere);
        if (m_input->Seek(leader.index, time + m_origin))
            return S_OK;
    }
    RETURN_IF_FAILED(Rewind(tracks));
    return S_FALSE;
}

void Container::BeginReading(std::span<const size_t> tracks, Timeline::From from)
{
    m_isAtBeginning = false;
    m_wanted.assign(tracks.begin(), tracks.end());
    m_timeline.emplace(m_tracks, m_origin, m_jumps, from, m_duration);
    if (m_chain)
        m_chain->BeginReading();
    for (AVStream* stream : m_input->Streams())
        stream->discard = WantedTrackOf(*stream) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

HRESULT Container::Read(TimedPacket& timed)
{
    for (;;) {
        RETURN_HR_IF(VFW_E_WRONG_STATE, m_cancelled);
        RETURN_IF_FAILED(m_input->Read(timed.packet));
        RETURN_HR_IF(S_OK, !timed);

        const AVStream& stream = *m_input->Streams()[timed.packet->stream_index];
        if (const std::optional<size_t> track = WantedTrackOf(stream)) {
            timed.track = *track;
            if (Recount(stream, timed) && m_timeline->Place(timed))
                return S_OK;
        }
    }
}

std::optional<size_t> Container::WantedTrackOf(const AVStream& stream) const
{
    for (const size_t wanted : m_wanted) {
        const Track& track = m_tracks[wanted];
        if (track.IsSubpicture() ? int(track.streamId) == stream.id : track.index == stream.index)
            return wanted;
    }
    return std::nullopt;
}
