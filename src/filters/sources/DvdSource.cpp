/*
 * Turns one title or chapter of an opened disc into a container the demuxer can play. Loading
 * opens the disc and presents the first title that works; a later selection goes through the same
 * Present. That builds a DvdStream, derives the program's start, duration and subpicture tracks
 * from it, and hands both to a Container. Measure goes the same way only as far as the duration,
 * and leaves the current container alone.
 */
#include "filters/sources/DvdSource.h"

#include "filters/av/FormatTrailer.h"
#include "filters/sources/DvdStream.h"
#include "platform/support/Text.h"

namespace {

/// BT.601 with limited range.
uint32_t RgbOf(uint32_t yCrCb)
{
    // Fixed point with 8 fraction bits, where 128 rounds to nearest: luma 16 gives 128 >> 8 = 0,
    // and luma 235 gives 65390 >> 8 = 255.
    const int luma = 298 * (int(yCrCb >> 16 & 0xFF) - 16) + 128;
    const int red = int(yCrCb >> 8 & 0xFF) - 128;
    const int blue = int(yCrCb & 0xFF) - 128;
    return av_clip_uint8((luma + 409 * red) >> 8) << 16 | av_clip_uint8((luma - 208 * red - 100 * blue) >> 8) << 8 |
           av_clip_uint8((luma + 516 * blue) >> 8);
}

Tracks SubpictureTracksOf(const DvdTitle& title)
{
    // The form in which FFmpeg's decoder takes the colours.
    std::string palette = "palette:";
    for (const uint32_t colour : title.palette)
        palette += FormatText(" %06x,", RgbOf(colour));
    palette.back() = '\n';

    Tracks tracks;
    for (const uint32_t id : title.subpictureIds) {
        AVCodecParameters& codec = *tracks.emplace_back(Track{.codec = NewCodecParameters(), .streamId = id}).codec;
        codec.codec_type = AVMEDIA_TYPE_SUBTITLE;
        codec.codec_id = AV_CODEC_ID_DVD_SUBTITLE;
        SetExtraData(codec, BytesOf(palette.front(), palette.size()));
    }
    return tracks;
}

/// A chapter is cut from its title by time, since the sound of a cell lies partly in the sectors of its neighbours.
DiscProgram ProgramOf(const DvdStream& stream, const DvdTitle& title, std::optional<size_t> chapter)
{
    // Without a chapter the range ends one past the last, where ChapterStart gives the title's
    // end. Of 5 chapters, the last has next = 5 and so does not end early.
    const size_t next = chapter ? *chapter + 1 : title.chapters.size();
    const int64_t start = stream.ChapterStart(chapter.value_or(0));
    return {.firstTimestamp = DvdStream::kFirstTimestamp,
            .start = start,
            .duration = stream.ChapterStart(next) - start,
            .endsEarly = next < title.chapters.size(),
            .subpictures = SubpictureTracksOf(title)};
}

} // namespace

HRESULT CDvdSource::OnLoad(const std::wstring& path)
{
    auto disc = std::make_shared<DvdDisc>();
    RETURN_IF_FAILED(disc->Open(path));
    // Set before any title is tried, because TitleCount and Present reach the disc through it.
    m_disc = std::move(disc);

    // A title that cannot be played must not keep anyone from the others.
    HRESULT result = E_FAIL;
    for (size_t title = 0; title < TitleCount() && FAILED(result); ++title)
        result = Present({title, {}});
    if (FAILED(result))
        m_disc.reset();
    return result;
}

size_t CDvdSource::TitleCount() const
{
    return m_disc ? m_disc->Titles().size() : 0;
}

size_t CDvdSource::ChapterCount(size_t title) const
{
    return m_disc->Titles()[title].chapters.size();
}

HRESULT CDvdSource::Measure(const DiscSelection& selection, LONGLONG& duration)
{
    const DvdTitle& title = m_disc->Titles()[selection.title];
    DvdStream stream(m_disc, title);
    RETURN_IF_FAILED(stream.Open());
    duration = ProgramOf(stream, title, selection.chapter).duration;
    return S_OK;
}

HRESULT CDvdSource::Present(const DiscSelection& selection)
{
    const DvdTitle& title = m_disc->Titles()[selection.title];
    // The stream refers to a title inside the disc and shares ownership of the disc, so the title
    // outlives it.
    auto stream = std::make_unique<DvdStream>(m_disc, title);
    RETURN_IF_FAILED(stream->Open());
    DiscProgram program = ProgramOf(*stream, title, selection.chapter);

    auto container = std::make_unique<Container>(std::move(stream));
    RETURN_IF_FAILED(container->Open(std::move(program)));
    // Reached only once the new container has opened, so a failed selection leaves the current one
    // in place.
    SetContainer(std::move(container));
    return S_OK;
}
