#pragma once

#include "filters/muxers/AviStarts.h"
#include "filters/muxers/OutputPlan.h"

#include <optional>

extern "C" {
#include <libavcodec/bsf.h>
}

/// One stream of one file: gives its packets the form and the times that the container wants.
class OutputTrack {
public:
    /// Adds the stream to the muxer. `origin` is the time that becomes the file's 0.
    HRESULT Open(AVFormatContext& muxer, FormatFamily family, const OutputStream& stream, int64_t origin);

    /// S_FALSE for a packet that is to be left out.
    HRESULT Prepare(AVPacket& packet);

    /// For a stream without timestamps: how long after the origin it starts, and how its chunks came out.
    AviStreamFacts AviFacts() const { return {m_start.value_or(0), m_largestPacket, m_hasLongPackets}; }

private:
    HRESULT OpenFilter(const char* name);
    bool PlaceUntimed(const AVPacket& packet);
    void Retime(AVPacket& packet);

    AVStream* m_stream = nullptr;
    AvPtr<AVBSFContext, av_bsf_free> m_filter;
    int64_t m_origin = 0;
    bool m_isUntimed = false;
    std::optional<int64_t> m_start;
    int64_t m_nextDts = INT64_MIN;
    int m_largestPacket = 0;
    bool m_hasLongPackets = false; ///< Longer than one tick of the stream's time base.
};
