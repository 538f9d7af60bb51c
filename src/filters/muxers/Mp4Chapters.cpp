#include "filters/muxers/Mp4Chapters.h"

#include "filters/av/Handles.h"

#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kHeader = 8;
constexpr uint32_t kFixedOne = 0x10000; ///< A rate of 1 in 16.16.

uint32_t Get32(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

void Append32(Bytes& bytes, uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    Put32(bytes, bytes.size() - 4, value);
}

/// A box with a 32-bit size, as FFmpeg writes all but the media data.
struct Box {
    size_t at = 0;
    size_t size = 0;
    size_t Body() const { return at + kHeader; }
    size_t End() const { return at + size; }
};

/// The first box of that type among those that fill [begin, end).
std::optional<Box> Find(const Bytes& bytes, size_t begin, size_t end, uint32_t type)
{
    for (size_t at = begin; at + kHeader <= end;) {
        const size_t size = Get32(bytes, at);
        if (size < kHeader || at + size > end)
            return std::nullopt;
        if (Get32(bytes, at + 4) == type)
            return Box{at, size};
        at += size;
    }
    return std::nullopt;
}

/// Each box below the one before, from `outer`. Empty when one is missing.
std::vector<Box> Path(const Bytes& bytes, Box outer, std::initializer_list<uint32_t> types)
{
    std::vector<Box> path{outer};
    for (const uint32_t type : types) {
        const std::optional<Box> inner = Find(bytes, path.back().Body(), path.back().End(), type);
        if (!inner)
            return {};
        path.push_back(*inner);
    }
    return path;
}

/// Puts `replacement` in the place of the last box of `path`, and grows those that hold it. Their sizes are read anew,
/// since an earlier replacement may have changed them.
void Replace(Bytes& bytes, const std::vector<Box>& path, const Bytes& replacement)
{
    const Box& old = path.back();
    const auto growth = ptrdiff_t(replacement.size()) - ptrdiff_t(old.size);
    for (size_t i = 0; i + 1 < path.size(); ++i)
        Put32(bytes, path[i].at, uint32_t(ptrdiff_t(Get32(bytes, path[i].at)) + growth));
    bytes.erase(bytes.begin() + ptrdiff_t(old.at), bytes.begin() + ptrdiff_t(old.End()));
    bytes.insert(bytes.begin() + ptrdiff_t(old.at), replacement.begin(), replacement.end());
}

Bytes NewBox(uint32_t type, const Bytes& body)
{
    Bytes box;
    Append32(box, uint32_t(kHeader + body.size()));
    Append32(box, type);
    box.insert(box.end(), body.begin(), body.end());
    return box;
}

/// The time scale of a movie or media header. FFmpeg writes version 1 only for durations that do not fit 32 bits.
std::optional<uint32_t> ScaleOf(const Bytes& bytes, const Box& header)
{
    if (header.size < kHeader + 20 || bytes[header.Body()] != 0)
        return std::nullopt;
    return Get32(bytes, header.Body() + 12);
}

uint32_t TrackIdOf(const Bytes& bytes, const Box& track)
{
    const std::vector<Box> header = Path(bytes, track, {MKBETAG('t', 'k', 'h', 'd')});
    return header.empty() || header.back().size < kHeader + 16 ? 0 : Get32(bytes, header.back().Body() + 12);
}

/// The track that another track names as its chapters.
std::optional<Box> FindChapterTrack(const Bytes& bytes, const Box& movie)
{
    uint32_t id = 0;
    std::vector<Box> tracks;
    std::optional<Box> track = Find(bytes, movie.Body(), movie.End(), MKBETAG('t', 'r', 'a', 'k'));
    while (track) {
        tracks.push_back(*track);
        const std::vector<Box> chapters =
            Path(bytes, *track, {MKBETAG('t', 'r', 'e', 'f'), MKBETAG('c', 'h', 'a', 'p')});
        if (!chapters.empty() && chapters.back().size >= kHeader + 4)
            id = Get32(bytes, chapters.back().Body());
        track = Find(bytes, track->End(), movie.End(), MKBETAG('t', 'r', 'a', 'k'));
    }
    for (const Box& candidate : tracks)
        if (id != 0 && TrackIdOf(bytes, candidate) == id)
            return candidate;
    return std::nullopt;
}

/// The sample durations with `delay` moved from the first, which FFmpeg stretched back to 0, to the last, so that the
/// media keeps its length and readers that end the last chapter with the media end it in its place.
std::optional<Bytes> MoveDelayToLastSample(const Bytes& bytes, const Box& table, uint32_t delay)
{
    constexpr size_t kMostSamples = 100'000; // A sample for each chapter.
    const size_t entries = table.size < kHeader + 8 ? 0 : Get32(bytes, table.Body() + 4);
    if (entries == 0 || table.size != kHeader + 8 + 8 * entries)
        return std::nullopt;
    std::vector<uint32_t> durations;
    for (size_t entry = table.Body() + 8; entry < table.End(); entry += 8) {
        if (durations.size() + Get32(bytes, entry) > kMostSamples)
            return std::nullopt;
        durations.insert(durations.end(), Get32(bytes, entry), Get32(bytes, entry + 4));
    }
    if (durations.empty() || durations.front() <= delay || durations.back() > UINT32_MAX - delay)
        return std::nullopt;
    durations.front() -= delay;
    durations.back() += delay;

    Bytes runs;
    for (size_t first = 0, next = 0; first < durations.size(); first = next) {
        while (next < durations.size() && durations[next] == durations[first])
            ++next;
        Append32(runs, uint32_t(next - first));
        Append32(runs, durations[first]);
    }
    Bytes body(4, 0);
    Append32(body, uint32_t(runs.size() / 8));
    body.insert(body.end(), runs.begin(), runs.end());
    return NewBox(MKBETAG('s', 't', 't', 's'), body);
}

/// An edit list of an empty edit for `delay`, then the track's own single edit shortened by as much.
std::optional<Bytes> DelayedEdits(const Bytes& bytes, const Box& edits, uint32_t delay)
{
    const std::vector<Box> list = Path(bytes, edits, {MKBETAG('e', 'l', 's', 't')});
    if (list.empty() || list.back().size != kHeader + 20 || bytes[list.back().Body()] != 0)
        return std::nullopt;
    const size_t entry = list.back().Body() + 8;
    const uint32_t duration = Get32(bytes, entry);
    if (Get32(bytes, list.back().Body() + 4) != 1 || duration <= delay)
        return std::nullopt;
    Bytes body(4, 0);
    Append32(body, 2);
    for (const uint32_t word :
         {delay, uint32_t(-1), kFixedOne, duration - delay, Get32(bytes, entry + 4), Get32(bytes, entry + 8)})
        Append32(body, word);
    return NewBox(MKBETAG('e', 'd', 't', 's'), NewBox(MKBETAG('e', 'l', 's', 't'), body));
}

/// False where the movie is not as FFmpeg writes it, which leaves it unchanged.
bool Delay(Bytes& bytes, int64_t start)
{
    const Box movie{0, bytes.size()};
    const std::vector<Box> movieHeader = Path(bytes, movie, {MKBETAG('m', 'v', 'h', 'd')});
    const std::optional<Box> track = FindChapterTrack(bytes, movie);
    if (movieHeader.empty() || !track)
        return false;
    const uint32_t media = MKBETAG('m', 'd', 'i', 'a');
    const std::vector<Box> edits = Path(bytes, *track, {MKBETAG('e', 'd', 't', 's')});
    const std::vector<Box> mediaHeader = Path(bytes, *track, {media, MKBETAG('m', 'd', 'h', 'd')});
    const std::vector<Box> times = Path(
        bytes, *track, {media, MKBETAG('m', 'i', 'n', 'f'), MKBETAG('s', 't', 'b', 'l'), MKBETAG('s', 't', 't', 's')});
    if (edits.empty() || mediaHeader.empty() || times.empty())
        return false;
    const auto movieScale = ScaleOf(bytes, movieHeader.back());
    const auto mediaScale = ScaleOf(bytes, mediaHeader.back());
    if (!movieScale || !mediaScale)
        return false;

    const auto mediaDelay = uint32_t(av_rescale(start, *mediaScale, kReferenceTimeBase.den));
    const auto movieDelay = uint32_t(av_rescale(start, *movieScale, kReferenceTimeBase.den));
    const std::optional<Bytes> moved = MoveDelayToLastSample(bytes, times.back(), mediaDelay);
    const std::optional<Bytes> delayed = DelayedEdits(bytes, edits.back(), movieDelay);
    if (mediaDelay == 0 || !moved || !delayed)
        return false;

    // From the back, so that what comes first stays in its place.
    Replace(bytes, times, *moved);
    Replace(bytes, edits, *delayed);
    return true;
}

/// Where the movie box begins, when it is the last box of the file as FFmpeg leaves it.
std::optional<int64_t> FindMovie(File& file, int64_t size)
{
    for (int64_t at = 0; at + int64_t(kHeader) <= size;) {
        Bytes header(16);
        DWORD read = 0;
        if (FAILED(file.Seek(at)) || FAILED(file.Read(header.data(), DWORD(header.size()), read)) || read < kHeader)
            return std::nullopt;
        int64_t boxSize = Get32(header, 0);
        if (boxSize == 1 && read == header.size())
            boxSize = int64_t(uint64_t(Get32(header, 8)) << 32 | Get32(header, 12));
        if (boxSize < int64_t(kHeader) || at + boxSize > size)
            return std::nullopt;
        if (Get32(header, 4) == MKBETAG('m', 'o', 'o', 'v'))
            return at + boxSize == size ? std::optional(at) : std::nullopt;
        at += boxSize;
    }
    return std::nullopt;
}

} // namespace

HRESULT DelayChapterTrack(File& file, int64_t start)
{
    int64_t size = 0;
    RETURN_IF_FAILED(file.GetSize(size));
    const std::optional<int64_t> movie = FindMovie(file, size);
    RETURN_HR_IF(S_OK, start <= 0 || !movie || size - *movie > INT32_MAX);

    Bytes bytes(size_t(size - *movie));
    DWORD read = 0;
    RETURN_IF_FAILED(file.Seek(*movie));
    RETURN_IF_FAILED(file.Read(bytes.data(), DWORD(bytes.size()), read));
    RETURN_HR_IF(S_OK, read != bytes.size() || !Delay(bytes, start));
    Put32(bytes, 0, uint32_t(bytes.size()));
    RETURN_IF_FAILED(file.Seek(*movie));
    return file.Write(bytes.data(), DWORD(bytes.size()));
}
