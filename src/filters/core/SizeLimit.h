// A muxer can begin a new file only at a key frame, so the video encoder has to know its size limit. It cannot ask the
// muxer, which is out of the graph during a first pass, and both passes must place their key frames alike.
#pragma once

#include "platform/DirectShow.h"

/// A muxer's limit, known to the filters of its graph for as long as this lives.
class SizeLimit {
public:
    SizeLimit() = default;
    SizeLimit(const SizeLimit&) = delete;
    ~SizeLimit();

    /// 0 is no limit.
    void Set(IBaseFilter& muxer, int64_t bytes);
    int64_t Bytes() const { return m_bytes; }

    /// The limit in the filter's graph; 0 without one.
    static int64_t Around(IBaseFilter& filter);

private:
    const void* m_graph = nullptr; ///< Only ever compared.
    int64_t m_bytes = 0;
};
