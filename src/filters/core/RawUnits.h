#pragma once

#include "filters/core/Unit.h"
#include "platform/filterbase/MediaType.h"

/// Turns the frames of a raw video or PCM stream into the bytes that its media type describes, and back.
class RawUnits {
public:
    explicit RawUnits(CMediaType type) : m_type(std::move(type)) {}

    /// Leaves any other unit as it is.
    static HRESULT ToPacket(Unit& unit);
    /// Leaves any other unit as it is. S_FALSE for a damaged packet.
    HRESULT ToFrame(Unit& unit);

private:
    CMediaType m_type;
    CodecContextPtr m_decoder;
    int64_t m_nextTime = 0;
};
