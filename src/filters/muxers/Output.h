#pragma once

#include "filters/core/Unit.h"
#include "filters/muxers/FileWriter.h"
#include "filters/muxers/Interleaver.h"

#include <list>

/// The file or files of one run. None takes its name before Commit, so destroying this leaves everything as it was.
class Output {
public:
    explicit Output(OutputPlan plan);

    /// Creates the first file, so that a folder that cannot be written fails the start.
    HRESULT Open() { return CreateNextFile(); }
    /// Takes a packet or the end of a stream.
    HRESULT Add(size_t stream, Unit unit);
    bool HaveAllStreamsEnded() const { return m_interleaver.HaveAllEnded(); }
    bool IsEmpty() const { return !m_writer && m_group.empty(); }
    /// Ends the output with all that has come, as if every stream had ended.
    HRESULT Commit();

    /// How far the output has come, in 100 ns.
    int64_t Position() const { return m_position; }
    int64_t BytesWritten() const;

private:
    struct Content {
        int64_t bytes = 0;
        int64_t packets = 0;
        int64_t start = INT64_MAX;
        int64_t end = INT64_MIN;

        void Add(const AVPacket& packet);
    };

    HRESULT TakeInterleaved();
    HRESULT AddToGroup(PacketPtr packet);
    HRESULT WriteGroup();
    bool GroupFits() const;
    HRESULT BeginFile();
    HRESULT CreateNextFile();
    int64_t ChooseOrigin() const;

    OutputPlan m_plan;
    const int m_leadStream; ///< The one whose key frames a file can begin with.
    Interleaver m_interleaver;

    /// What has come since the last key frame. It waits until it is known which file has room for it.
    PacketQueue m_group;
    size_t m_groupBytes = 0;
    bool m_groupIsFromKeyFrame = false;
    bool m_leadHasBegun = false;

    std::list<PendingFile> m_files;
    std::optional<FileWriter> m_writer; ///< Of the last file.
    Content m_content;                  ///< Of the last file.
    int64_t m_position = 0;
};
