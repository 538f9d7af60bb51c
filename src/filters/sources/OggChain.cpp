#include "filters/sources/OggChain.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

namespace {

using Bytes = std::span<const uint8_t>;

Bytes BytesOf(const AVPacket& packet)
{
    return {packet.data, size_t(std::max(packet.size, 0))};
}

bool StartsWith(Bytes bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() &&
           std::ranges::equal(bytes.first(magic.size()), magic, {}, {}, [](char c) { return uint8_t(c); });
}

/// Gives the packet a setup for the codec, which the decoder takes before the packet's sound.
void CarrySetup(AVPacket& packet, Bytes setup)
{
    if (uint8_t* data = av_packet_new_side_data(&packet, AV_PKT_DATA_NEW_EXTRADATA, setup.size()))
        std::ranges::copy(setup, data);
}

/// Turns a header that FFmpeg gives as a packet into a packet that carries only the setup, with no sound and no time.
void KeepOnlySetup(AVPacket& packet, Bytes setup)
{
    CarrySetup(packet, setup);
    packet.size = 0;
    packet.pts = packet.dts = AV_NOPTS_VALUE;
    packet.duration = 0;
}

/// Of FFmpeg's skip samples, whether the packet is the first of a link, from which its encoder's delay is cut.
bool HasStartTrim(const AVPacket& packet)
{
    size_t size = 0;
    const uint8_t* skip = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    return skip && size >= 4 && AV_RL32(skip) > 0;
}

std::vector<int64_t> BlockDurationsOf(const AVCodecParameters& codec)
{
    // The headers in Xiph's lacing, the identification first, which holds the two block sizes' powers of 2.
    const Bytes data(codec.extradata, size_t(std::max(codec.extradata_size, 0)));
    constexpr size_t kBlockSizesAt = 28;
    constexpr int kLargestPower = 13;
    if (data.empty() || data[0] != 2)
        return {};
    size_t at = 1;
    for (int header = 0; header < 2; ++header, ++at) {
        while (at < data.size() && data[at] == 255)
            ++at;
    }
    if (at + kBlockSizesAt >= data.size() || !StartsWith(data.subspan(at), "\x01vorbis"))
        return {};
    const int shortPower = data[at + kBlockSizesAt] & 0xF;
    const int longPower = data[at + kBlockSizesAt] >> 4;
    if (shortPower > kLargestPower || longPower > kLargestPower)
        return {};
    const int64_t shortBlock = int64_t{1} << shortPower;
    const int64_t longBlock = int64_t{1} << longPower;
    return {shortBlock / 2, (shortBlock + longBlock) / 4, longBlock / 2};
}

} // namespace

OggChain::Reading::Reading(const AVCodecParameters& first)
    : codec(first.codec_id), rate(first.sample_rate),
      setup(first.extradata, first.extradata + std::max(first.extradata_size, 0))
{
    if (codec == AV_CODEC_ID_VORBIS) {
        parser.reset(av_vorbis_parse_init(first.extradata, first.extradata_size));
        countedDurations = BlockDurationsOf(first);
    }
}

OggChain::OggChain(const Tracks& tracks, bool isChained) : m_tracks(tracks), m_isChained(isChained)
{
    BeginReading();
}

void OggChain::BeginReading()
{
    constexpr AVCodecID kFollowed[] = {AV_CODEC_ID_VORBIS, AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC, AV_CODEC_ID_SPEEX};
    m_readings.clear();
    for (const Track& track : m_tracks) {
        std::optional<Reading>& reading = m_readings.emplace_back();
        if (std::ranges::count(kFollowed, track.codec->codec_id))
            reading.emplace(*track.codec);
    }
}

OggChain::Verdict OggChain::Take(size_t track, const AVStream& stream, AVRational timeBase, AVPacket& packet)
{
    std::optional<Reading>& reading = m_readings[track];
    if (!reading) {
        av_packet_rescale_ts(&packet, timeBase, kReferenceTimeBase);
        return {Kind::Sound, packet.duration};
    }
    return reading->parser ? TakeVorbis(*reading, timeBase, packet) : TakeTimed(*reading, stream, timeBase, packet);
}

OggChain::Verdict OggChain::TakeVorbis(Reading& reading, AVRational timeBase, AVPacket& packet)
{
    // FFmpeg's Ogg reader gives an empty Vorbis packet, which the codec skips, the length of the packet before, and
    // counts the next packets' times on from there; the lengths that it gives the others are wrong as well.
    if (packet.size == 0) {
        reading.isCounted = true;
        return {Kind::Empty, 0};
    }
    Verdict verdict;
    if (const std::optional<Kind> header = TakeVorbisHeader(reading, packet)) {
        if (*header == Kind::Empty)
            return {Kind::Empty, 0};
        verdict.kind = Kind::SetsUp;
        m_isChained = true;
    }
    // FFmpeg counts the samples of a chain's later files by the setup of the first, which may not be theirs.
    const bool isCounted = reading.isCounted || reading.isInLaterFile;
    if (verdict.kind == Kind::Sound) {
        // The codec makes nothing of the first packet, which only sets it up for the next. Once set up anew, it makes
        // sound of a later file's first packet too, which belongs before the file's first sample.
        int64_t samples = std::max(av_vorbis_parse_frame(reading.parser.get(), packet.data, packet.size), 0);
        if (!std::exchange(reading.hasBegun, true)) {
            samples = 0;
            if (reading.isInLaterFile)
                packet.flags |= AV_PKT_FLAG_DISCARD;
        }
        if (reading.isInLaterFile)
            samples = TrimLaterFile(reading, packet, samples);
        if (isCounted)
            packet.duration = samples;
        verdict.samples = samples;
    }
    if (isCounted) {
        packet.pts = packet.dts = AV_NOPTS_VALUE;
        if (verdict.kind == Kind::SetsUp)
            packet.duration = 0;
    }
    av_packet_rescale_ts(&packet, isCounted ? AVRational{1, reading.rate} : timeBase, kReferenceTimeBase);
    return verdict;
}

std::optional<OggChain::Kind> OggChain::TakeVorbisHeader(Reading& reading, const AVPacket& packet)
{
    // Of a chain, FFmpeg gives the headers of each file after the first as packets, which set the codec up anew. The
    // codec ignores comments, and the parser needs only their kind. Of the other two one each is kept, until the
    // setup comes; what else looks like a header, however often it comes, is damage and kept by no one.
    constexpr uint8_t kIdentification = 1;
    constexpr uint8_t kSetup = 5;
    constexpr std::string_view kMagic = "vorbis";
    const Bytes bytes = BytesOf(packet);
    if (bytes.size() <= kMagic.size() || !(bytes[0] & 1) || !StartsWith(bytes.subspan(1), kMagic))
        return std::nullopt;
    if (bytes[0] == kIdentification) {
        // After the version and the number of channels.
        constexpr size_t kRateAt = 12;
        const uint32_t rate = bytes.size() >= kRateAt + 4 ? AV_RL32(&bytes[kRateAt]) : 0;
        if (rate > 0 && rate <= uint32_t(std::numeric_limits<int>::max()))
            reading.rate = int(rate);
        reading.isInLaterFile = true;
        reading.hasBegun = false;
        reading.samples = 0;
        reading.identification.assign(bytes.begin(), bytes.end());
        return Kind::SetsUp;
    }
    if (bytes[0] != kSetup || reading.identification.empty())
        return Kind::Empty;
    // The three headers in Xiph's lacing: their count less one, the sizes of all but the last, then the headers.
    constexpr uint8_t kComments[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    std::vector<uint8_t> joined = {2};
    for (size_t size : {reading.identification.size(), std::size(kComments)}) {
        joined.insert(joined.end(), size / 255, 255);
        joined.push_back(uint8_t(size % 255));
    }
    joined.insert(joined.end(), reading.identification.begin(), reading.identification.end());
    joined.insert(joined.end(), std::begin(kComments), std::end(kComments));
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    // Where the headers are damaged, the setup before goes on.
    if (AVVorbisParseContext* parser = av_vorbis_parse_init(joined.data(), int(joined.size())))
        reading.parser.reset(parser);
    reading.identification.clear();
    return Kind::SetsUp;
}

int64_t OggChain::TrimLaterFile(Reading& reading, AVPacket& packet, int64_t samples)
{
    reading.samples += samples;
    if (packet.pts == AV_NOPTS_VALUE)
        return samples;
    // FFmpeg puts the end of a file's last packet where the file's last page says, but finds the padding before it by
    // its count: the packet's length that it gives is what remains, in 32 bits, and below 0 where it counted more.
    // Where it counted less, it finds no padding, and only that length, which no pair of blocks gives, tells the last
    // packet.
    constexpr size_t kPaddingAt = 4;
    constexpr size_t kSkipSize = 10;
    size_t size = 0;
    uint8_t* skip = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    const bool hasPadding = skip && size >= kPaddingAt + 4;
    const bool isCountedLength = reading.countedDurations.empty() || packet.duration <= 0 ||
                                 std::ranges::count(reading.countedDurations, packet.duration);
    if (!hasPadding && isCountedLength)
        return samples;
    const int64_t end = packet.pts + int32_t(uint32_t(packet.duration));
    const int64_t padding = std::clamp<int64_t>(reading.samples - end, 0, samples);
    if (!hasPadding)
        skip = av_packet_new_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, kSkipSize);
    if (!skip)
        return samples;
    AV_WL32(skip + kPaddingAt, uint32_t(padding));
    return samples - padding;
}

OggChain::Verdict OggChain::TakeFlacHeader(Reading& reading, AVPacket& packet)
{
    // A later link's first header maps FLAC into Ogg and holds the stream's information; the others, such as the
    // comments, are of no use. Frames begin with their sync code.
    const Bytes bytes = BytesOf(packet);
    constexpr size_t kInfoAt = 17;
    constexpr size_t kInfoSize = 34;
    if (!StartsWith(bytes, "\x7F"
                           "FLAC") ||
        bytes.size() < kInfoAt + kInfoSize)
        return {Kind::Empty, 0};
    const Bytes info = bytes.subspan(kInfoAt, kInfoSize);
    const int rate = info[10] << 12 | info[11] << 4 | info[12] >> 4;
    if (rate > 0)
        reading.timeBase = {1, rate};
    reading.setup.assign(info.begin(), info.end());
    KeepOnlySetup(packet, info);
    return {Kind::SetsUp, 0};
}

OggChain::Verdict OggChain::TakeOpusHeader(AVPacket& packet)
{
    // Where a later link's streams have the serial numbers of the first's, FFmpeg gives its headers as packets, and
    // times them as sound. The first sets the codec up; the comments are of no use.
    if (!StartsWith(BytesOf(packet), "OpusHead"))
        return {Kind::Empty, 0};
    KeepOnlySetup(packet, BytesOf(packet));
    return {Kind::SetsUp, 0};
}

OggChain::Verdict OggChain::TakeTimed(Reading& reading, const AVStream& stream, AVRational timeBase, AVPacket& packet)
{
    // Of these codecs FFmpeg times each link's packets as the link does, from 0, and so they are put after the link
    // before. It gives Opus's new setup to the stream, and FLAC's as a packet.
    constexpr uint8_t kFlacSync = 0xFF;
    const Bytes bytes = BytesOf(packet);
    Verdict verdict = {Kind::Sound, packet.duration};
    if (reading.codec == AV_CODEC_ID_FLAC && !bytes.empty() && bytes[0] != kFlacSync) {
        verdict = TakeFlacHeader(reading, packet);
        if (verdict.kind == Kind::Empty)
            return verdict;
    } else if (reading.codec == AV_CODEC_ID_OPUS && (StartsWith(bytes, "OpusHead") || StartsWith(bytes, "OpusTags"))) {
        verdict = TakeOpusHeader(packet);
        if (verdict.kind == Kind::Empty)
            return verdict;
    } else if (const AVCodecParameters& now = *stream.codecpar;
               !std::ranges::equal(Bytes(now.extradata, size_t(std::max(now.extradata_size, 0))), reading.setup)) {
        reading.setup.assign(now.extradata, now.extradata + now.extradata_size);
        CarrySetup(packet, reading.setup);
        verdict.kind = Kind::SetsUp;
    }
    av_packet_rescale_ts(&packet, reading.timeBase.num > 0 ? reading.timeBase : timeBase, kReferenceTimeBase);

    const int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    const bool stepsBack = time != AV_NOPTS_VALUE && reading.lastTime && time < *reading.lastTime;
    const bool beginsLink = verdict.kind == Kind::SetsUp || (stepsBack && (HasStartTrim(packet) || m_isChained));
    if (beginsLink && reading.hasBegun) {
        m_isChained = true;
        reading.offset = reading.end;
        reading.lastTime.reset();
    }
    if (time == AV_NOPTS_VALUE)
        return verdict;
    reading.hasBegun = true;
    reading.lastTime = time;
    for (int64_t* stamp : {&packet.pts, &packet.dts}) {
        if (*stamp != AV_NOPTS_VALUE)
            *stamp += reading.offset;
    }
    reading.end = std::max(reading.end, time + reading.offset + std::max<int64_t>(packet.duration, 0));
    return verdict;
}
