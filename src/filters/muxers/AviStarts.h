#pragma once

#include "platform/support/File.h"

#include <span>

/// What the header of a finished AVI file is to learn of one of its streams.
struct AviStreamFacts {
    int64_t start = 0;    ///< From the file's 0, in 100 ns.
    int largestChunk = 0; ///< In bytes.
    bool hasLongChunks =
        false; ///< Whether a chunk lasts more than one unit of the stream's scale, so that the muxer pads.
};

/// Writes into the header of a finished AVI file when each of its streams starts. FFmpeg's muxer has them all start at
/// 0, which puts the sound ahead of pictures that a decoder holds back for reordering.
///
/// It also clears the block size of sound that is counted in chunks but whose chunks do not fit one block each:
/// readers would count each chunk as so many blocks, and padding chunks as none.
HRESULT SetAviStarts(File& file, std::span<const AviStreamFacts> streams);
