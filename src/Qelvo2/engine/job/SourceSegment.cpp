/*
 * Names the properties of a segment and works out its length.
 */
#include "Qelvo2/engine/job/SourceSegment.h"

void CQelvoBESourceSegment::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "cMetaArtist", &CQelvoBESourceSegment::cMetaArtist);
    AddPropertyAccessor(map, "cMetaTitle", &CQelvoBESourceSegment::cMetaTitle);
    AddPropertyAccessor(map, "cMetaComment", &CQelvoBESourceSegment::cMetaComment);
    AddPropertyAccessor(map, "vBookmark", &CQelvoBESourceSegment::vBookmark);
    AddPropertyAccessor(map, "rtStart", &CQelvoBESourceSegment::rtStart);
    AddPropertyAccessor(map, "rtStop", &CQelvoBESourceSegment::rtStop);
    AddPropertyAccessor(map, "dwType", &CQelvoBESourceSegment::dwType);
}

int64_t CQelvoBESourceSegment::GetDuration() const
{
    // Holds the lock so that both times belong together. A start of 10,000,000 and a stop of
    // 30,000,000 give 20,000,000, or two seconds; an open start or stop fails the test.
    const auto lock = Lock();
    return rtStart >= 0 && rtStop > rtStart ? rtStop - rtStart : kNoDuration;
}
