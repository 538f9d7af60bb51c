#pragma once

#include "filters/muxers/OutputTrack.h"
#include "filters/muxers/PendingFile.h"

/// Writes one file of the output with one of FFmpeg's muxers.
class FileWriter {
public:
    FileWriter(const OutputPlan& plan, PendingFile& file) : m_plan(plan), m_file(file) {}

    /// Writes the header. `origin` is the time that becomes the file's 0.
    HRESULT Begin(int64_t origin);
    HRESULT Write(AVPacket& packet);
    /// Writes the trailer and closes the file.
    HRESULT End();

private:
    static void FreeMuxer(AVFormatContext** muxer) { avformat_free_context(*muxer); }
    Dictionary PrepareMuxer();
    HRESULT AddChapters();
    HRESULT AddChapter(int64_t start, int64_t end);

    const OutputPlan& m_plan;
    PendingFile& m_file;
    AvPtr<AVFormatContext, FreeMuxer> m_muxer;
    std::vector<OutputTrack> m_tracks;
    int64_t m_origin = 0;
    int64_t m_end = 0;
};
