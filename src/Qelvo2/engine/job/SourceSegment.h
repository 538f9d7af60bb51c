#pragma once

#include "Qelvo2/engine/job/JobObject.h"

/// A time range of a source. Times are in units of 100 ns.
class CQelvoBESourceSegment : public Persistable<CQelvoBESourceSegment, CJobObject> {
public:
    static constexpr std::string_view kClassName = "CQelvoBESourceSegment";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// A start or stop that the engine fills in when it queues the job.
    static constexpr int64_t kOpenTime = -1;

    /// kNoDuration for a range that is open or empty.
    int64_t GetDuration() const;

    // The MP4 writer makes chapters of the bookmarks, and tags of the texts when the job has no media comment.
    std::vector<int64_t> vBookmark;
    std::string cMetaArtist;
    std::string cMetaTitle;
    std::string cMetaComment;

    int64_t rtStart = kOpenTime;
    int64_t rtStop = kOpenTime;
    uint32_t dwType = 0; ///< Only carried through documents.
};

inline constexpr int64_t kNoDuration = -1;

/// kNoDuration when there are no items, one of them has no duration, or the sum does not fit.
template <class Item>
int64_t SumOfDurations(const CJobList<Item>& items)
{
    int64_t total = 0;
    const bool known = items.HoldsOnlyItems([&](const Item* item) {
        const int64_t duration = item->GetDuration();
        return duration != kNoDuration && !__builtin_add_overflow(total, duration, &total);
    });
    return known && total > 0 ? total : kNoDuration;
}
