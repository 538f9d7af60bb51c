#pragma once

#include "filters/muxers/OutputFormat.h"

#include <set>
#include <vector>

struct OutputStream {
    CodecParametersPtr format;
    AVRational frameRate;
    bool isEncodedHere = false; ///< As opposed to copied, which leaves the packets as they are wherever possible.

    bool IsVideo() const { return format->codec_type == AVMEDIA_TYPE_VIDEO; }
};

/// All that a muxer is to write in one run. Times are in 100 ns from the segment's start.
struct OutputPlan {
    const OutputFormat* container = nullptr;
    std::wstring path;
    std::vector<OutputStream> streams;
    Dictionary tags;
    std::set<int64_t> chapters;
    int64_t sizeLimit = 0;             ///< In bytes; 0 for none.
    std::vector<std::wstring> sources; ///< Files that must not be replaced.
};
