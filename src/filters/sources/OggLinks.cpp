#include "filters/sources/OggLinks.h"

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

bool StartsWith(Bytes bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() &&
           std::ranges::equal(bytes.first(magic.size()), magic, {}, {}, [](char c) { return uint8_t(c); });
}

struct Page {
    uint8_t flags;
    uint32_t serial;
    /// Of the page in its stream, from 0 in each file.
    uint32_t sequence;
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
    return Page{bytes[5], AV_RL32(&bytes[14]), AV_RL32(&bytes[18]), header + body};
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

/// The last whole page in the bytes.
std::optional<Page> LastPage(Bytes tail)
{
    const std::string_view text(reinterpret_cast<const char*>(tail.data()), tail.size());
    for (size_t at = text.rfind("OggS"); at != text.npos; at = at == 0 ? text.npos : text.rfind("OggS", at - 1)) {
        const std::optional<Page> page = PageAt(tail.subspan(at));
        if (page && at + page->size <= tail.size())
            return page;
    }
    return std::nullopt;
}

constexpr size_t kLargestHeader = 27 + 255;
constexpr int64_t kLargestPage = kLargestHeader + 255 * 255;
/// What a look for a page reads at first.
constexpr int64_t kLook = 8 << 10;

/// The serial numbers of the streams that begin the file, and its last page; none where a look at a few pages at that
/// end, and then at two of the largest, finds no whole page.
HRESULT ReadEnds(ByteSource& bytes, std::vector<uint32_t>& first, std::optional<Page>& last)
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
        if ((last = LastPage(part)))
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
    std::optional<Page> last;
    RETURN_IF_FAILED(ReadEnds(bytes, serials, last));
    std::optional<PlacedPage> first;
    if (last && !serials.empty())
        RETURN_IF_FAILED(NextPage(bytes, 0, first));
    if (!first || first->position != 0)
        return S_OK;
    std::vector<int64_t> found = {0};
    std::vector<uint32_t> seen = serials;
    while (!std::ranges::count(serials, last->serial)) {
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
    // Files whose streams have the same serial numbers are not told apart by them.
    if (found.size() > 1)
        begins = std::move(found);
    return S_OK;
}

} // namespace

HRESULT LooksChained(ByteSource& bytes, bool& isChained)
{
    std::vector<uint32_t> first;
    std::optional<Page> last;
    RETURN_IF_FAILED(ReadEnds(bytes, first, last));
    isChained = last && !std::ranges::count(first, last->serial);
    if (isChained || !last)
        return S_OK;
    // A file put after a copy of itself, or after another of the same serial numbers, numbers its pages from 0 again:
    // pages of the last page's stream at places through the file that count down tell it, unless a file at the
    // beginning is much shorter than those after it.
    constexpr int kPlaces = 16;
    uint32_t sequence = 0;
    for (int place = 1; place < kPlaces && !isChained; ++place) {
        std::optional<PlacedPage> page;
        RETURN_IF_FAILED(NextPage(bytes, bytes.Size() / kPlaces * place, page));
        if (!page || page->position >= bytes.Size() || page->page.serial != last->serial)
            continue;
        isChained = page->page.sequence < sequence;
        sequence = page->page.sequence;
    }
    isChained = isChained || last->sequence < sequence;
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
