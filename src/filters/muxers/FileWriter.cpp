/*
 * Drives one FFmpeg muxing context from header to trailer. Begin has to succeed before Write is
 * called, and End comes last, since both work on the context and the tracks that Begin sets up.
 * The latest end time of the packets is tracked on the way, because chapters are chosen only once
 * it is final. AVI and MP4 files are then patched in place after the trailer, before the file is
 * closed.
 */
#include "filters/muxers/FileWriter.h"

#include "filters/muxers/AviStarts.h"
#include "filters/muxers/Mp4Chapters.h"

#include <algorithm>
#include <cstring>

HRESULT FileWriter::Begin(int64_t origin)
{
    const OutputFormat& container = *m_plan.container;
    AVFormatContext* muxer = nullptr;
    RETURN_IF_AV_FAILED(avformat_alloc_output_context2(&muxer, nullptr, container.muxer, nullptr));
    m_muxer.reset(muxer);
    m_origin = m_end = origin;

    // Opened in the plan's order, which makes a packet's stream_index an index into m_tracks.
    for (const OutputStream& stream : m_plan.streams)
        RETURN_IF_FAILED(m_tracks.emplace_back().Open(*muxer, container.family, stream, origin));
    RETURN_IF_AV_FAILED(av_dict_copy(&muxer->metadata, m_plan.tags.Get(), 0));
    Dictionary options = PrepareMuxer();
    return m_file.Check(avformat_write_header(muxer, options.Address()));
}

Dictionary FileWriter::PrepareMuxer()
{
    constexpr int kDecoderBufferMicroseconds = 700'000;
    m_muxer->pb = &m_file.Stream();
    m_muxer->flush_packets = false;
    m_muxer->max_delay = kDecoderBufferMicroseconds;
    // Allows tags of the host's choice, and MP3 at its lowest rates in MP4.
    m_muxer->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;

    Dictionary options;
    options.Parse(m_plan.container->options);
    // A reference, so that the assignment below changes the stream itself. The tracks must have
    // been opened by now.
    AVCodecID& firstCodec = m_muxer->streams[0]->codecpar->codec_id;
    if (m_plan.container->family == FormatFamily::MpegAudio && firstCodec != AV_CODEC_ID_MP3) {
        // Only the muxer for layer III writes tags. Without its index frame it passes any layer through.
        firstCodec = AV_CODEC_ID_MP3;
        options.Set("write_xing", 0);
    }
    return options;
}

HRESULT FileWriter::Write(AVPacket& packet)
{
    // Saturates, so that a time near the top of the range cannot wrap below m_end. A packet at 40
    // that lasts 20 moves an end of 50 to 60.
    m_end = std::max(m_end, av_sat_add64(packet.pts, packet.duration));
    const HRESULT prepared = m_tracks[size_t(packet.stream_index)].Prepare(packet);
    // av_write_frame does not interleave, so packets must arrive in file order. Any result of
    // Prepare but S_OK, even a success code, goes back with nothing written.
    return prepared == S_OK ? m_file.Check(av_write_frame(m_muxer.get(), &packet)) : prepared;
}

HRESULT FileWriter::End()
{
    // The trailer is the muxer's last chance to write chapters, so they go in before it.
    RETURN_IF_FAILED(AddChapters());
    RETURN_IF_FAILED(m_file.Check(av_write_trailer(m_muxer.get())));
    if (m_plan.container->family == FormatFamily::Avi) {
        std::vector<AviStreamFacts> streams(m_tracks.size());
        std::ranges::transform(m_tracks, streams.begin(), &OutputTrack::AviFacts);
        RETURN_IF_FAILED(SetAviStarts(m_file.Flushed(), streams));
    }
    // Of the muxers of the family, only this one writes a chapter track.
    if (m_muxer->nb_chapters > 0 && std::strcmp(m_plan.container->muxer, "mp4") == 0)
        RETURN_IF_FAILED(DelayChapterTrack(m_file.Flushed(), m_muxer->chapters[0]->start));
    return m_file.Close();
}

/// Those that start within this file, whose end is known only now.
HRESULT FileWriter::AddChapters()
{
    // The range is half open. With origin 100, end 500 and chapters at 0, 100, 300 and 500, the
    // file gets 0 to 200 and 200 to 400.
    const auto last = m_plan.chapters.lower_bound(m_end);
    for (auto chapter = m_plan.chapters.lower_bound(m_origin); chapter != last; ++chapter) {
        const auto next = std::next(chapter);
        RETURN_IF_FAILED(AddChapter(*chapter - m_origin, (next == last ? m_end : *next) - m_origin));
    }
    return S_OK;
}

HRESULT FileWriter::AddChapter(int64_t start, int64_t end)
{
    // Freed here if the array cannot grow; once it has been added, the context owns it.
    AvPtr<AVChapter, av_freep> owned(Allocated(static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)))));
    int count = int(m_muxer->nb_chapters);
    RETURN_IF_AV_FAILED(av_dynarray_add_nofree(&m_muxer->chapters, &count, owned.get()));
    m_muxer->nb_chapters = unsigned(count);

    AVChapter& chapter = *owned.release();
    // The call above has raised count, so the first chapter of each file has id 1.
    chapter = {.id = count, .time_base = kReferenceTimeBase, .start = start, .end = end};
    return ResultFromAv(av_dict_set(&chapter.metadata, "title", ("Chapter " + std::to_string(count)).c_str(), 0));
}
