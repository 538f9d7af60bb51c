#include "filters/sources/Timing.h"

#include "filters/av/MediaTypes.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

namespace {

std::optional<int64_t> ToUnits(int64_t time, AVRational base)
{
    const int64_t units = time == AV_NOPTS_VALUE ? time : av_rescale_q(time, base, kReferenceTimeBase);
    return IsPlausibleTime(units) ? std::optional(units) : std::nullopt;
}

/// Its presentation time, else its decoding time.
std::optional<int64_t> TimeOf(const AVPacket& packet, const AVStream& stream)
{
    return ToUnits(packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts, stream.time_base);
}

std::optional<int64_t> StartOf(const AvInput& input, const Track& track)
{
    const AVStream& stream = *input.Streams()[track.index];
    return ToUnits(stream.start_time, track.TimeBaseIn(stream));
}

std::optional<int64_t> TimestampAt(AvInput& input, const Track& track, int64_t position)
{
    constexpr int kMostPackets = 500;
    if (av_seek_frame(&input.Context(), -1, position, AVSEEK_FLAG_BYTE) < 0)
        return std::nullopt;
    for (const AVPacket& packet : NextPackets(input, kMostPackets)) {
        if (packet.stream_index == track.index && packet.dts != AV_NOPTS_VALUE)
            return ToUnits(packet.dts, input.Streams()[track.index]->time_base);
    }
    return std::nullopt;
}

/// Whether a step between two timestamps of a track agrees with the one beside it, as steps between pictures or
/// frames of sound do however long each is. A step that damage made stands alone.
bool StepsAgree(int64_t step, int64_t beside)
{
    constexpr int64_t kLongestStepBack = kUnitsPerSecond / 2;
    return step >= -kLongestStepBack && step <= std::max<int64_t>(beside, 0) + kUnitsPerSecond;
}

/// Where the first tag of an FLV begins at or after `position`: a tag of sound, pictures or data, of stream 0, which
/// the size after it and the type of the next confirm; nullopt where none does before the end.
std::optional<int64_t> FlvTagAfter(AvInput& input, int64_t position, int64_t fileSize)
{
    constexpr int64_t kHeaderSize = 11;
    constexpr size_t kBlock = 1 << 16;
    const auto isTag = [](uint8_t type) { return type == 8 || type == 9 || type == 18; };
    AVIOContext& bytes = *input.Context().pb;
    std::vector<uint8_t> block(kBlock + kHeaderSize);
    for (int64_t at = position; at + kHeaderSize <= fileSize; at += int64_t(kBlock)) {
        if (avio_seek(&bytes, at, SEEK_SET) < 0)
            return std::nullopt;
        const int read = avio_read(&bytes, block.data(), int(block.size()));
        for (int start = 0; start + kHeaderSize <= read && start < int(kBlock); ++start) {
            const uint8_t* head = &block[size_t(start)];
            if (!isTag(head[0]) || head[8] || head[9] || head[10])
                continue;
            const int64_t dataSize = AV_RB24(head + 1);
            const int64_t next = at + start + kHeaderSize + dataSize + 4;
            if (next > fileSize || avio_seek(&bytes, next - 4, SEEK_SET) < 0 ||
                avio_rb32(&bytes) != uint32_t(kHeaderSize + dataSize))
                continue;
            if (next == fileSize || isTag(uint8_t(avio_r8(&bytes))))
                return at + start;
        }
        if (read < int(block.size()))
            return std::nullopt;
    }
    return std::nullopt;
}

/// A number of Matroska's, whose first byte tells its length by its leading zeros; nullopt where the bytes end first.
/// Gives the length too.
std::optional<std::pair<uint64_t, size_t>> MatroskaNumber(std::span<const uint8_t> bytes, bool keepsMarker)
{
    if (bytes.empty() || bytes[0] == 0)
        return std::nullopt;
    const size_t length = size_t(std::countl_zero(bytes[0])) + 1;
    if (bytes.size() < length)
        return std::nullopt;
    uint64_t value = keepsMarker ? bytes[0] : bytes[0] & (0xFF >> length);
    for (size_t index = 1; index < length; ++index)
        value = value << 8 | bytes[index];
    return std::pair(value, length);
}

/// Where the last cluster of a Matroska file begins that holds `position` or lies before it, and its time, as the
/// cluster's ID and the time element that a writer puts first in it show them. Reads back from there in blocks.
std::optional<std::pair<int64_t, int64_t>> MatroskaClusterBefore(AvInput& input, int64_t position)
{
    constexpr uint64_t kCluster = 0x1F43B675;
    constexpr uint64_t kTime = 0xE7;
    constexpr uint8_t kChecksum = 0xBF;
    constexpr size_t kChecksumSize = 6;
    constexpr size_t kLongestHead = 4 + 8 + kChecksumSize + 1 + 8 + 8;
    constexpr int64_t kBlock = 1 << 16;
    const auto timeOf = [&](std::span<const uint8_t> head) -> std::optional<int64_t> {
        const auto id = MatroskaNumber(head, true);
        if (!id || id->first != kCluster)
            return std::nullopt;
        const auto size = MatroskaNumber(head.subspan(id->second), false);
        size_t timeAt = size ? id->second + size->second : head.size();
        // FFmpeg puts a checksum of the cluster before everything in it.
        if (timeAt + kChecksumSize <= head.size() && head[timeAt] == kChecksum && head[timeAt + 1] == 0x84)
            timeAt += kChecksumSize;
        const auto timeId = MatroskaNumber(head.subspan(std::min(timeAt, head.size())), true);
        if (!timeId || timeId->first != kTime)
            return std::nullopt;
        const auto timeSize = MatroskaNumber(head.subspan(timeAt + timeId->second), false);
        const size_t valueAt = timeSize ? timeAt + timeId->second + timeSize->second : head.size();
        if (!timeSize || timeSize->first == 0 || timeSize->first > 8 || valueAt + timeSize->first > head.size())
            return std::nullopt;
        uint64_t time = 0;
        for (const uint8_t byte : head.subspan(valueAt, size_t(timeSize->first)))
            time = time << 8 | byte;
        return time <= uint64_t(std::numeric_limits<int64_t>::max()) ? std::optional(int64_t(time)) : std::nullopt;
    };
    AVIOContext& bytes = *input.Context().pb;
    std::vector<uint8_t> block(size_t(kBlock) + kLongestHead);
    for (int64_t end = position + 1; end > 0; end -= kBlock) {
        const int64_t begin = std::max<int64_t>(end - kBlock, 0);
        if (avio_seek(&bytes, begin, SEEK_SET) < 0)
            return std::nullopt;
        const int read = avio_read(&bytes, block.data(), int(end - begin) + int(kLongestHead));
        const auto data = std::span<const uint8_t>(block.data(), size_t(std::max(read, 0)));
        for (int64_t start = std::min<int64_t>(end - begin, std::ssize(data)) - 1; start >= 0; --start) {
            if (const auto time = timeOf(data.subspan(size_t(start))))
                return std::pair(begin + start, *time);
        }
    }
    return std::nullopt;
}

/// Moves the reading to the cluster of a Matroska file that holds `position`. FFmpeg's reader of Matroska, once
/// it lands inside an element after a seek by bytes, resumes from the last element that it read before, back where the
/// reading was; so it is sent to the cluster as to an entry of its index.
bool SeekToMatroskaCluster(AvInput& input, const Tracks& tracks, int64_t position)
{
    const auto cluster = MatroskaClusterBefore(input, position);
    if (!cluster || tracks.empty() || tracks.front().index < 0)
        return false;
    // Every track counts its times in the file's scale, as the cluster does. A second entry after it keeps the reader
    // from looking for a later one by reading on from there.
    const auto [at, time] = *cluster;
    AVStream* stream = input.Streams()[tracks.front().index];
    if (av_add_index_entry(stream, at, time, 0, 0, AVINDEX_KEYFRAME) < 0 ||
        av_add_index_entry(stream, at, time + 1, 0, 0, AVINDEX_KEYFRAME) < 0)
        return false;
    return av_seek_frame(&input.Context(), stream->index, time, AVSEEK_FLAG_BACKWARD) >= 0;
}

/// Whether user data of the form DivX503b1393p or DivX501 Build 413p, which DivX writes and XviD copies where it packs
/// B-frames, follows a start code.
bool SaysPacked(std::span<const uint8_t> data)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    const auto skipDigits = [](std::string_view& text) {
        const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
        text.remove_prefix(digits);
        return digits > 0;
    };
    constexpr std::string_view kUserData("\0\0\1\xB2"
                                         "DivX",
                                         8);
    for (size_t at = bytes.find(kUserData); at != bytes.npos; at = bytes.find(kUserData, at + 1)) {
        std::string_view text = bytes.substr(at + kUserData.size());
        if (!skipDigits(text) || !(text.starts_with('b') || text.starts_with(" Build ")))
            continue;
        text.remove_prefix(text.starts_with('b') ? 1 : 7);
        if (skipDigits(text) && text.starts_with('p'))
            return true;
    }
    return false;
}

} // namespace

int64_t FindOrigin(const AvInput& input, Tracks& tracks)
{
    std::optional<int64_t> earliest;
    for (const Track& track : tracks) {
        if (const auto start = StartOf(input, track))
            earliest = std::min(*start, earliest.value_or(*start));
    }
    // Before zero lies an encoder's run-up, unless the clock is one that wraps.
    const int64_t origin = input.IsMpegSystem() ? earliest.value_or(0) : std::max<int64_t>(earliest.value_or(0), 0);
    for (Track& track : tracks)
        track.start = std::max<int64_t>(StartOf(input, track).value_or(origin) - origin, 0);
    return origin;
}

bool StartsWithItsPackets(AvInput& input, const Track& track)
{
    // A stream that begins late is interleaved with the others from there on, so its packets come soon after. They
    // witness its start over more than one block of the container, from which a parser may give several packets that
    // inherit one damaged time. Where they come only after the pictures of minutes, as in an MP4 whose reader takes the
    // packets in the order of their times, the file is read as far as they go; a start that none contradicts stands.
    // Packets that all carry the time of the first contradict it: some writers give every packet of sound one time.
    constexpr int64_t kWitnessedStretch = 2 * kUnitsPerSecond;
    const AVStream& stream = *input.Streams()[track.index];
    std::optional<int64_t> first;
    int64_t last = 0;
    std::optional<int64_t> step;
    bool moves = false;
    for (const AVPacket& packet : NextPackets(input, std::numeric_limits<int>::max())) {
        const auto time = TimeOf(packet, stream);
        if (packet.stream_index != track.index || !time)
            continue;
        if (!first) {
            first = last = *time;
            continue;
        }
        if (step && !StepsAgree(*step, *time - last))
            return false;
        if (step && *time - *first >= kWitnessedStretch)
            return true;
        step = *time - last;
        last = *time;
        moves = moves || *time != *first;
    }
    return !step || moves;
}

int64_t StatedDuration(const AvInput& input, const Tracks& tracks, int64_t origin)
{
    const AVFormatContext& context = input.Context();
    if (context.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return 0;

    int64_t longest = 0;
    for (const Track& track : tracks) {
        const AVStream& stream = *input.Streams()[track.index];
        if (const auto own = ToUnits(stream.duration, track.TimeBaseIn(stream))) {
            longest = std::max(longest, track.start + *own);
            continue;
        }
        // Writers disagree on whether the container's duration counts from zero or from the first packet.
        if (origin > kUnitsPerSecond)
            return 0;
        longest = std::max(longest, ToUnits(context.duration, {1, AV_TIME_BASE}).value_or(0) - origin);
    }
    return longest;
}

namespace {

/// EndOfLastPackets from the last `stretch` bytes.
std::optional<int64_t> EndOfPacketsAfter(AvInput& input, const Tracks& tracks, int64_t origin, int64_t fileSize,
                                         int64_t stretch)
{
    const int64_t from = std::max<int64_t>(fileSize - stretch, 0);
    if (input.IsFormat("matroska,webm")) {
        if (!SeekToMatroskaCluster(input, tracks, from))
            return std::nullopt;
    } else {
        // FFmpeg's reader of FLV takes whatever it lands on for a tag and skips the size that it reads there, which is
        // mostly past the end of the file.
        const int64_t position = input.IsFormat("flv") ? FlvTagAfter(input, from, fileSize).value_or(from) : from;
        if (av_seek_frame(&input.Context(), -1, position, AVSEEK_FLAG_BYTE) < 0)
            return std::nullopt;
    }

    // Packets whose steps agree with each other make a run. A run counts once it covers a stretch of the track, which
    // packets that damage moved together, as the frames of one block, do not.
    constexpr int64_t kWitnessedStretch = 2 * kUnitsPerSecond;
    struct Run {
        int64_t first = 0;
        int64_t time = 0;
        int64_t step = 0;
        int64_t end = 0;
        bool counts = false;
    };
    std::vector<std::optional<Run>> runs(input.Streams().size());
    std::optional<int64_t> end;
    // Bounded by the bytes that are left, which hold at least a byte for each packet.
    for (const AVPacket& packet : NextPackets(input, std::numeric_limits<int>::max())) {
        const AVStream& stream = *input.Streams()[packet.stream_index];
        const auto time = TimeOf(packet, stream);
        if (std::ranges::find(tracks, packet.stream_index, &Track::index) == tracks.end() || !time)
            continue;
        std::optional<Run>& run = runs[packet.stream_index];
        const int64_t step = run ? *time - run->time : 0;
        if (!run || !StepsAgree(step, run->step))
            run = Run{.first = *time, .time = *time, .step = step, .end = *time};
        // A packet lasts about as long as the steps before it, which a damaged duration does not tell.
        const int64_t duration = ToUnits(packet.duration, stream.time_base).value_or(0);
        const int64_t lasting = StepsAgree(duration, run->step) ? std::max<int64_t>(duration, 0) : run->step;
        run->end = std::max(run->end, *time + std::max<int64_t>(lasting, 0));
        run->time = *time;
        run->step = step;
        run->counts = run->counts || run->time - run->first >= kWitnessedStretch;
        if (run->counts)
            end = std::max(end.value_or(0), run->end - origin);
    }
    // A track whose last packets make no run that counts tells nothing of where it ends.
    const bool isWitnessed = std::ranges::all_of(runs, [](const auto& run) { return !run || run->counts; });
    return isWitnessed ? end : std::nullopt;
}

} // namespace

std::optional<int64_t> EndOfLastPackets(AvInput& input, const Tracks& tracks, int64_t origin, int64_t fileSize)
{
    // The last seconds of a file at a high rate take more than the first stretch.
    constexpr int64_t kFirstStretch = 1 << 18;
    constexpr int64_t kLongestStretch = 1 << 26;
    for (int64_t stretch = kFirstStretch;; stretch *= 4) {
        const std::optional<int64_t> end = EndOfPacketsAfter(input, tracks, origin, fileSize, stretch);
        if (end || stretch >= std::min(fileSize, kLongestStretch))
            return end;
    }
}

bool RunsSteadily(AvInput& input, const Track& track, int64_t fileSize)
{
    constexpr int kPlaces = 16;
    constexpr int64_t kLastStretch = 1 << 20;
    constexpr int kLargestRateChange = 8;

    std::vector<int64_t> steps;
    std::optional<int64_t> previous;
    for (int place = 0; place <= kPlaces; ++place) {
        const auto time = TimestampAt(input, track, (fileSize - kLastStretch) / kPlaces * place);
        if (!time)
            return false;
        if (previous)
            steps.push_back(*time - *previous);
        previous = time;
    }
    std::ranges::sort(steps);
    return steps.front() >= 0 && steps.back() <= kLargestRateChange * steps[kPlaces / 2] + kUnitsPerSecond;
}

std::optional<int64_t> LengthByBytes(AvInput& input, const Track& track, int64_t fileSize)
{
    // The places lie evenly among the bytes, so that a part at a high rate counts for more than its share of the time,
    // and a whole file at a variable rate seems shorter than it is, never longer.
    constexpr int kPlaces = 16;
    constexpr int kFramesAtEach = 8;
    constexpr int kMostPackets = 64;
    const AVStream& stream = *input.Streams()[track.index];
    std::optional<int64_t> begin;
    int64_t bytes = 0;
    int64_t duration = 0;
    for (int place = 0; place < kPlaces; ++place) {
        if (av_seek_frame(&input.Context(), -1, fileSize / kPlaces * place, AVSEEK_FLAG_BYTE) < 0)
            return std::nullopt;
        int frames = 0;
        for (const AVPacket& packet : NextPackets(input, kMostPackets)) {
            if (packet.stream_index != track.index || packet.duration <= 0 || packet.pos < 0)
                continue;
            // Tags before the sound, such as a cover picture, hold no time.
            begin = begin.value_or(packet.pos);
            bytes += packet.size;
            duration += packet.duration;
            if (++frames == kFramesAtEach)
                break;
        }
    }
    if (!begin || bytes <= 0)
        return std::nullopt;
    return ToUnits(av_rescale(fileSize - *begin, duration, bytes), stream.time_base);
}

AVRational InterleavedRate(AvInput& input, const Track& track)
{
    // A writer puts each picture beside the sound of its time, give or take a second that it reads ahead.
    constexpr int kMostPackets = 5000;
    constexpr int kMostPictures = 250;
    constexpr int64_t kShortestStretch = 2 * kUnitsPerSecond;

    int64_t soundEnd = 0;
    std::optional<int64_t> firstPicture;
    int64_t lastPicture = 0;
    int pictures = 0;
    for (const AVPacket& packet : NextPackets(input, kMostPackets)) {
        const AVStream& stream = *input.Streams()[packet.stream_index];
        if (packet.stream_index == track.index) {
            lastPicture = soundEnd;
            firstPicture = firstPicture.value_or(soundEnd);
            if (++pictures == kMostPictures)
                break;
        } else if (stream.codecpar->codec_type == AVMEDIA_TYPE_AUDIO && packet.pts != AV_NOPTS_VALUE) {
            const auto end = ToUnits(av_sat_add64(packet.pts, packet.duration), stream.time_base);
            soundEnd = std::max(soundEnd, end.value_or(0));
        }
    }
    // Sound that comes all before or all after the pictures tells nothing of them.
    if (!firstPicture || pictures < 2 || lastPicture - *firstPicture < kShortestStretch)
        return {0, 1};
    const double framesPerSecond = (pictures - 1) / (double(lastPicture - *firstPicture) / kUnitsPerSecond);
    return IsUsableFrameRate(framesPerSecond) ? ToFrameRate(framesPerSecond) : AVRational{0, 1};
}

AVRational MeasureFrameRate(AvInput& input, const Track& track)
{
    // Timestamps in milliseconds tell 30 from 29.97 frames a second only over some seconds.
    constexpr size_t kMostPictures = 250;
    constexpr int kMostPackets = 5000;
    constexpr double kRoundingError = 5e-4;
    constexpr int64_t kRoundingSteps = 20;

    std::vector<int64_t> times;
    for (const AVPacket& packet : NextPackets(input, kMostPackets)) {
        if (packet.stream_index == track.index && packet.pts != AV_NOPTS_VALUE)
            times.push_back(packet.pts);
        if (times.size() == kMostPictures)
            break;
    }
    std::ranges::sort(times);
    std::vector<int64_t> steps;
    for (size_t index = 1; index < times.size(); ++index) {
        if (times[index] > times[index - 1])
            steps.push_back(times[index] - times[index - 1]);
    }
    if (steps.size() < 2)
        return {0, 1};

    // Gaps, pictures that the writer left out and damaged times are no steps of the rate; rounding is.
    std::vector<int64_t> sorted = steps;
    std::ranges::nth_element(sorted, sorted.begin() + std::ssize(sorted) / 2);
    const int64_t usual = sorted[sorted.size() / 2];
    // Rounding moves a time by one tick at most, which says nothing where a tick is the frame itself.
    const int64_t rounding = std::min(usual / kRoundingSteps + 1, (usual - 1) / 2);
    int64_t sum = 0;
    int64_t count = 0;
    for (const int64_t step : steps) {
        if (std::abs(step - usual) <= rounding) {
            sum += step;
            ++count;
        }
    }
    const double framesPerSecond = double(count) / (double(sum) * av_q2d(input.Streams()[track.index]->time_base));
    if (!IsUsableFrameRate(framesPerSecond))
        return {0, 1};
    const int whole = int(std::lround(framesPerSecond));
    for (const AVRational rate : {AVRational{whole, 1}, AVRational{whole * 1000, 1001}}) {
        if (rate.num > 0 && std::abs(av_q2d(rate) / framesPerSecond - 1) < kRoundingError)
            return rate;
    }
    return ToFrameRate(framesPerSecond);
}

bool PacksBFrames(AvInput& input, const Track& track)
{
    const AVCodecParameters& codec = *track.codec;
    if (codec.extradata && SaysPacked({codec.extradata, size_t(codec.extradata_size)}))
        return true;
    constexpr int kMostPackets = 500;
    for (const AVPacket& packet : NextPackets(input, kMostPackets)) {
        if (packet.stream_index == track.index)
            return SaysPacked({packet.data, size_t(packet.size)});
    }
    return false;
}
