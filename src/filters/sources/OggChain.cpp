#include "filters/sources/OggChain.h"

#include "filters/sources/Timing.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/bswap.h>
#include <libavutil/crc.h>
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <string_view>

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

struct Page {
    uint8_t flags;
    uint32_t serial;
    size_t size;
};

/// The page that begins the bytes, if its header and its segment table are whole.
std::optional<Page> PageAt(Bytes bytes)
{
    constexpr size_t kSegmentsAt = 26;
    if (bytes.size() <= kSegmentsAt || !StartsWith(bytes, "OggS") || bytes[4] != 0)
        return std::nullopt;
    const size_t segments = bytes[kSegmentsAt];
    const size_t header = kSegmentsAt + 1 + segments;
    if (bytes.size() < header)
        return std::nullopt;
    const Bytes lacing = bytes.subspan(kSegmentsAt + 1, segments);
    const size_t body = std::accumulate(lacing.begin(), lacing.end(), size_t{0});
    return Page{bytes[5], AV_RL32(&bytes[14]), header + body};
}

/// The serial numbers of the streams that begin the file, whose first pages come before any other; none where the
/// bytes end before a page that begins no stream.
std::vector<uint32_t> FirstSerials(Bytes head)
{
    constexpr uint8_t kBeginsStream = 2;
    std::vector<uint32_t> serials;
    for (size_t at = 0; at < head.size();) {
        const std::optional<Page> page = PageAt(head.subspan(at));
        if (!page)
            break;
        if (!(page->flags & kBeginsStream))
            return serials;
        serials.push_back(page->serial);
        at += page->size;
    }
    return {};
}

/// Of the last whole page in the bytes.
std::optional<uint32_t> LastSerial(Bytes tail)
{
    const std::string_view text(reinterpret_cast<const char*>(tail.data()), tail.size());
    for (size_t at = text.rfind("OggS"); at != text.npos; at = at == 0 ? text.npos : text.rfind("OggS", at - 1)) {
        const std::optional<Page> page = PageAt(tail.subspan(at));
        if (page && at + page->size <= tail.size())
            return page->serial;
    }
    return std::nullopt;
}

} // namespace

namespace {

constexpr size_t kLargestHeader = 27 + 255;
constexpr int64_t kLargestPage = kLargestHeader + 255 * 255;
/// What a look for a page reads at first.
constexpr int64_t kLook = 8 << 10;

/// The serial numbers of the streams that begin the file, and that of its last page; none where a look at a few pages
/// at that end, and then at two of the largest, finds no whole page.
HRESULT ReadEnds(ByteSource& bytes, std::vector<uint32_t>& first, std::optional<uint32_t>& last)
{
    constexpr int64_t kLooks[] = {16 << 10, 2 * kLargestPage};
    first.clear();
    last.reset();
    std::vector<BYTE> part;
    for (const int64_t look : kLooks) {
        part.resize(size_t(std::min(look, bytes.Size())));
        RETURN_IF_FAILED(bytes.Read(0, part));
        if (!(first = FirstSerials(part)).empty())
            break;
    }
    for (const int64_t look : kLooks) {
        if (first.empty())
            break;
        part.resize(size_t(std::min(look, bytes.Size())));
        RETURN_IF_FAILED(bytes.Read(bytes.Size() - std::ssize(part), part));
        if ((last = LastSerial(part)))
            break;
    }
    return S_OK;
}

/// Whether the page's checksum, over the page with the checksum's field zeroed, is the one that it holds.
bool HasItsChecksum(Bytes page)
{
    constexpr size_t kChecksumAt = 22;
    const AVCRC* table = av_crc_get_table(AV_CRC_32_IEEE);
    uint32_t checksum = av_crc(table, 0, page.data(), kChecksumAt);
    constexpr uint8_t kZeroes[4] = {};
    checksum = av_crc(table, checksum, kZeroes, sizeof kZeroes);
    checksum = av_crc(table, checksum, page.data() + kChecksumAt + 4, page.size() - kChecksumAt - 4);
    // FFmpeg's table gives the checksum with its bytes swapped.
    return av_bswap32(checksum) == AV_RL32(&page[kChecksumAt]);
}

struct PlacedPage {
    int64_t position = 0;
    Page page{};

    int64_t End() const { return position + int64_t(page.size); }
};

/// The first page at or after `from` whose checksum holds, within two of the largest pages; one at the end of the
/// file, of no size, where the file ends first. None where there is none that near, as in damage.
HRESULT NextPage(ByteSource& bytes, int64_t from, std::optional<PlacedPage>& found)
{
    found.reset();
    constexpr size_t kMagic = 4;
    const int64_t size = bytes.Size();
    const int64_t limit = std::min(from + 2 * kLargestPage, size);
    std::vector<BYTE> part;
    std::vector<BYTE> whole;
    for (int64_t at = from; at < limit;) {
        part.resize(size_t(std::min(kLook, size - at)));
        RETURN_IF_FAILED(bytes.Read(at, part));
        const std::string_view text(reinterpret_cast<const char*>(part.data()), part.size());
        for (size_t offset = text.find("OggS"); offset != text.npos && at + int64_t(offset) < limit;
             offset = text.find("OggS", offset + 1)) {
            // Where the page goes on past the bytes read, the rest of its header, and then of the page, are read.
            const int64_t position = at + int64_t(offset);
            const auto readUpTo = [&](size_t wanted) {
                const size_t had = whole.size();
                whole.resize(std::max(had, size_t(std::min(int64_t(wanted), size - position))));
                return whole.size() == had ? S_OK : bytes.Read(position + int64_t(had), std::span(whole).subspan(had));
            };
            whole.assign(part.begin() + std::ptrdiff_t(offset), part.end());
            std::optional<Page> header = PageAt(whole);
            if (!header) {
                RETURN_IF_FAILED(readUpTo(kLargestHeader));
                header = PageAt(whole);
            }
            if (header)
                RETURN_IF_FAILED(readUpTo(header->size));
            const Bytes page = whole;
            if (header && header->size <= page.size() && HasItsChecksum(page.first(header->size))) {
                found = PlacedPage{position, *header};
                return S_OK;
            }
        }
        if (at + std::ssize(part) >= size)
            break;
        at += std::ssize(part) - int64_t(kMagic - 1);
    }
    if (limit == size)
        found = PlacedPage{size, {}};
    return S_OK;
}

/// Where the link that begins with the page ends: where the first page of none of its streams begins, which the pages
/// before it do not hold. None where the pages do not tell it.
HRESULT FindLinkEnd(ByteSource& bytes, PlacedPage first, std::span<const uint32_t> serials,
                    std::optional<PlacedPage>& next)
{
    // From far enough to pass a link's headers, ever further, and then halving what is left until it is a few pages.
    constexpr int64_t kFirstStep = 1 << 20;
    const int64_t size = bytes.Size();
    next.reset();
    PlacedPage inside = first;
    int64_t beyond = size;
    PlacedPage after{size, {}};
    bool isWidening = true;
    for (int64_t step = kFirstStep; beyond - inside.End() > 2 * std::max<int64_t>(inside.page.size, kLook);) {
        isWidening = isWidening && step < beyond - inside.position;
        const int64_t look = isWidening ? inside.position + step : inside.End() + (beyond - inside.End()) / 2;
        step *= 2;
        std::optional<PlacedPage> page;
        RETURN_IF_FAILED(NextPage(bytes, look, page));
        if (!page)
            return S_OK;
        if (page->position < size && std::ranges::count(serials, page->page.serial)) {
            if (page->position >= beyond)
                return S_OK;
            inside = *page;
        } else {
            isWidening = false;
            beyond = look;
            after = *page;
        }
    }
    // The pages from there up to the one found beyond, at once. The links lie end to end.
    std::vector<BYTE> rest(size_t(std::max<int64_t>(after.position - inside.End(), 0)));
    RETURN_IF_FAILED(bytes.Read(inside.End(), rest));
    for (size_t offset = 0; offset < rest.size();) {
        const Bytes pages = Bytes(rest).subspan(offset);
        const std::optional<Page> page = PageAt(pages);
        if (!page || page->size > pages.size() || !HasItsChecksum(pages.first(page->size)))
            return S_OK;
        if (!std::ranges::count(serials, page->serial)) {
            next = PlacedPage{inside.End() + int64_t(offset), *page};
            return S_OK;
        }
        offset += page->size;
    }
    if (after.position < size)
        next = after;
    return S_OK;
}

/// Serves a part of other bytes as bytes of their own.
class PartOfBytes final : public ByteSource {
public:
    PartOfBytes(ByteSource& bytes, int64_t begin, int64_t end) : m_bytes(bytes), m_begin(begin), m_end(end) {}

    int64_t Size() const override { return m_end - m_begin; }
    HRESULT Read(int64_t position, std::span<BYTE> buffer) override
    {
        RETURN_HR_IF(kReadFault, position < 0 || position + std::ssize(buffer) > Size());
        return m_bytes.Read(m_begin + position, buffer);
    }

private:
    ByteSource& m_bytes;
    const int64_t m_begin;
    const int64_t m_end;
};

/// Other bytes, counting those read.
class CountedBytes final : public ByteSource {
public:
    explicit CountedBytes(ByteSource& bytes) : m_bytes(bytes) {}

    int64_t Size() const override { return m_bytes.Size(); }
    HRESULT Read(int64_t position, std::span<BYTE> buffer) override
    {
        m_read += std::ssize(buffer);
        return m_bytes.Read(position, buffer);
    }

    /// Whether a look has read so much that reading the file whole would have cost little more, as among many short
    /// files.
    bool HasReadMuch() const { return m_read > Size() / 4; }

private:
    ByteSource& m_bytes;
    int64_t m_read = 0;
};

/// The length of a file as FFmpeg states it, from its headers and its last pages; none where it cannot be opened or
/// states none.
HRESULT StatedLength(ByteSource& bytes, const std::atomic<bool>* cancelled, std::optional<int64_t>& length)
{
    length.reset();
    AvInput input(bytes, cancelled);
    const HRESULT opened = SUCCEEDED(input.Open("ogg")) ? input.ExamineStreams() : E_FAIL;
    RETURN_HR_IF(VFW_E_WRONG_STATE, cancelled && *cancelled);
    if (FAILED(opened))
        return S_OK;
    Tracks tracks = FindTracks(input);
    if (tracks.empty())
        return S_OK;
    const int64_t origin = FindOrigin(input, tracks);
    if (const int64_t stated = StatedDuration(input, tracks, origin); stated > 0)
        length = stated;
    return S_OK;
}

/// Where each file of a chain begins, found by halving the distance to the first page of another file's streams; a
/// bounded look for each. None where the pages do not tell it, as where a file's stream comes again later or in
/// damage, or where the look reads much of the file, as among many or short files.
HRESULT FindLinks(CountedBytes& bytes, const std::atomic<bool>* cancelled, std::optional<std::vector<int64_t>>& begins)
{
    constexpr size_t kMostLinks = 4096;
    constexpr uint8_t kBeginsStream = 2;
    begins.reset();
    std::vector<uint32_t> serials;
    std::optional<uint32_t> last;
    RETURN_IF_FAILED(ReadEnds(bytes, serials, last));
    std::optional<PlacedPage> first;
    if (last && !serials.empty())
        RETURN_IF_FAILED(NextPage(bytes, 0, first));
    if (!first || first->position != 0)
        return S_OK;
    std::vector<int64_t> found = {0};
    std::vector<uint32_t> seen = serials;
    while (!std::ranges::count(serials, *last)) {
        RETURN_HR_IF(VFW_E_WRONG_STATE, cancelled && *cancelled);
        std::optional<PlacedPage> next;
        if (found.size() == kMostLinks || bytes.HasReadMuch())
            return S_OK;
        RETURN_IF_FAILED(FindLinkEnd(bytes, *first, serials, next));
        // The next link's streams begin it, each with a page of its own, and none of them came before.
        serials.clear();
        for (std::optional<PlacedPage> page = next; page && page->position < bytes.Size();) {
            if (!(page->page.flags & kBeginsStream))
                break;
            if (std::ranges::count(seen, page->page.serial))
                return S_OK;
            serials.push_back(page->page.serial);
            seen.push_back(page->page.serial);
            const int64_t end = page->End();
            RETURN_IF_FAILED(NextPage(bytes, end, page));
            if (page && page->position != end)
                break;
        }
        if (serials.empty())
            return S_OK;
        found.push_back(next->position);
        first = next;
    }
    begins = std::move(found);
    return S_OK;
}

} // namespace

HRESULT LooksChained(ByteSource& bytes, bool& isChained)
{
    std::vector<uint32_t> first;
    std::optional<uint32_t> last;
    RETURN_IF_FAILED(ReadEnds(bytes, first, last));
    isChained = last && !std::ranges::count(first, *last);
    return S_OK;
}

HRESULT StatedChainLength(ByteSource& bytes, const std::atomic<bool>* cancelled, std::optional<int64_t>& length)
{
    length.reset();
    CountedBytes counted(bytes);
    std::optional<std::vector<int64_t>> links;
    RETURN_IF_FAILED(FindLinks(counted, cancelled, links));
    if (!links)
        return S_OK;
    std::vector<int64_t>& begins = *links;
    begins.push_back(bytes.Size());
    int64_t sum = 0;
    for (size_t link = 0; link + 1 < begins.size(); ++link) {
        PartOfBytes part(counted, begins[link], begins[link + 1]);
        std::optional<int64_t> own;
        RETURN_IF_FAILED(StatedLength(part, cancelled, own));
        if (!own || counted.HasReadMuch())
            return S_OK;
        sum = av_sat_add64(sum, *own);
    }
    length = sum;
    return S_OK;
}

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
    CarrySetup(packet, info);
    packet.size = 0;
    packet.pts = packet.dts = AV_NOPTS_VALUE;
    packet.duration = 0;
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
