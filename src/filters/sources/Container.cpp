#include "filters/sources/Container.h"

#include "filters/sources/Timing.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <string_view>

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
    m_vorbis.resize(m_tracks.size());
    if (m_input->IsFormat("ogg"))
        RETURN_IF_FAILED(FindUntimedSound());
    return m_isMeasured ? S_OK : FindDuration();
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
    m_vorbis.resize(m_tracks.size());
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

HRESULT Container::FindUntimedSound()
{
    for (size_t track = 0; track < m_tracks.size(); ++track) {
        const AVCodecParameters& codec = *m_tracks[track].codec;
        if (codec.codec_id == AV_CODEC_ID_VORBIS)
            m_vorbis[track].parser.reset(av_vorbis_parse_init(codec.extradata, codec.extradata_size));
    }
    if (std::ranges::none_of(m_vorbis, [](const VorbisCount& count) { return bool(count.parser); }))
        return S_OK;
    // An empty packet or the next file of a chain may come anywhere, and each puts FFmpeg's times and the length that
    // it states out of step with the sound.
    RETURN_IF_FAILED(MeasureDuration());
    // No time inside the file can be trusted, so a start is reached by reading from the beginning.
    m_canSeek = m_canSeek && std::ranges::none_of(m_vorbis, [](const VorbisCount& count) {
                    return count.isMistimed || count.isChained;
                });
    return S_OK;
}

bool Container::TakeEmptySound(size_t track, const AVPacket& packet)
{
    // FFmpeg's Ogg reader gives an empty Vorbis packet, which the codec skips, the length of the packet before, and
    // counts the next packets' times on from there; the lengths that it gives the others are wrong as well.
    VorbisCount& count = m_vorbis[track];
    const bool isEmpty = count.parser && packet.size == 0;
    count.isMistimed = count.isMistimed || isEmpty;
    return isEmpty;
}

bool Container::FollowLink(size_t track, const AVPacket& packet)
{
    // Of a chain, FFmpeg gives the headers of each file after the first as packets, which set the codec up anew.
    constexpr uint8_t kIdentification = 1;
    constexpr uint8_t kSetup = 5;
    constexpr std::string_view kMagic = "vorbis";
    const auto bytes = std::span(packet.data, size_t(std::max(packet.size, 0)));
    if (bytes.size() <= kMagic.size() || !(bytes[0] & 1) ||
        !std::ranges::equal(bytes.subspan(1, kMagic.size()), kMagic))
        return false;
    VorbisCount& count = m_vorbis[track];
    if (bytes[0] == kIdentification) {
        // After the version and the number of channels.
        constexpr size_t kRateAt = 12;
        const uint32_t rate = bytes.size() >= kRateAt + 4 ? AV_RL32(&bytes[kRateAt]) : 0;
        if (rate > 0 && rate <= uint32_t(std::numeric_limits<int>::max()))
            count.rate = int(rate);
        count.isChained = true;
        count.isInLaterFile = true;
        count.hasBegun = false;
        count.samples = 0;
        count.headers.clear();
    }
    if (bytes.size() <= std::numeric_limits<uint16_t>::max()) {
        count.headers.push_back(uint8_t(bytes.size() >> 8));
        count.headers.push_back(uint8_t(bytes.size()));
        count.headers.insert(count.headers.end(), bytes.begin(), bytes.end());
    }
    // Where the headers are damaged, the setup before goes on.
    if (bytes[0] == kSetup) {
        if (AVVorbisParseContext* parser = av_vorbis_parse_init(count.headers.data(), int(count.headers.size())))
            count.parser.reset(parser);
        count.headers.clear();
    }
    return true;
}

int Container::TrimLaterFile(VorbisCount& count, AVPacket& packet, int samples)
{
    count.samples += samples;
    size_t size = 0;
    uint8_t* const skip = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    constexpr size_t kPaddingAt = 4;
    if (!skip || size < kPaddingAt + 4 || packet.pts == AV_NOPTS_VALUE)
        return samples;
    // FFmpeg puts the end of a file's last packet where the file's last page says, but finds the padding before it by
    // its count: the packet's length that it gives is what remains, in 32 bits, and below 0 where it counted more.
    const int64_t end = packet.pts + int32_t(uint32_t(packet.duration));
    const int padding = int(std::clamp<int64_t>(count.samples - end, 0, samples));
    AV_WL32(skip + kPaddingAt, uint32_t(padding));
    return samples - padding;
}

void Container::Recount(const AVStream& stream, TimedPacket& timed)
{
    AVPacket& packet = *timed.packet;
    VorbisCount& count = m_vorbis[timed.track];
    timed.setsUp = count.parser && FollowLink(timed.track, packet);
    // FFmpeg counts the samples of a chain's later files by the setup of the first, which may not be theirs.
    const bool isCounted = count.parser && (count.isMistimed || count.isInLaterFile);
    if (count.parser && !timed.setsUp) {
        // The codec makes nothing of the first packet, which only sets it up for the next. Once set up anew, it makes
        // sound of a later file's first packet too, which belongs before the file's first sample.
        int samples = std::max(av_vorbis_parse_frame(count.parser.get(), packet.data, packet.size), 0);
        if (!std::exchange(count.hasBegun, true)) {
            samples = 0;
            if (count.isInLaterFile)
                packet.flags |= AV_PKT_FLAG_DISCARD;
        }
        if (count.isInLaterFile)
            samples = TrimLaterFile(count, packet, samples);
        if (isCounted)
            packet.duration = samples;
    }
    if (isCounted) {
        packet.pts = packet.dts = AV_NOPTS_VALUE;
        if (timed.setsUp)
            packet.duration = 0;
    }
    av_packet_rescale_ts(&packet, isCounted ? AVRational{1, count.rate} : m_tracks[timed.track].TimeBaseIn(stream),
                         kReferenceTimeBase);
}

HRESULT Container::FindDuration()
{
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
    for (size_t track = 0; track < m_vorbis.size(); ++track) {
        VorbisCount& count = m_vorbis[track];
        // The setup of a chain's later file may have replaced the first's.
        const AVCodecParameters& codec = *m_tracks[track].codec;
        if (count.parser)
            count.parser.reset(av_vorbis_parse_init(codec.extradata, codec.extradata_size));
        count = {.parser = std::move(count.parser),
                 .isMistimed = count.isMistimed,
                 .isChained = count.isChained,
                 .rate = codec.sample_rate};
    }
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
            if (TakeEmptySound(*track, *timed.packet))
                continue;
            Recount(stream, timed);
            RETURN_HR_IF(S_OK, m_timeline->Place(timed));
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
