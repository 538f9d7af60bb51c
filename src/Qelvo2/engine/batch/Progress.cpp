/*
 * Turns the place of the running segment and the position in it into the record that a progress
 * callback receives. The time done in the current job is worked out first. Together with the
 * durations of the jobs before it, that gives the batch's share, and on its own the job's share.
 * Nothing is stored between calls, so the caller must pass a place that exists in the list of
 * jobs.
 */
#include "Qelvo2/engine/batch/Progress.h"

#include "Qelvo2/engine/batch/RecordText.h"

namespace {

constexpr int32_t kNotApplicable = -1;

/// The sum over the indices below `count`, of the values that are positive.
template <class ValueAt>
int64_t SumBelow(size_t count, ValueAt valueAt)
{
    int64_t sum = 0;
    // Negative values count as 0 and cannot lower the sum: 5, -1 and 3 give 8.
    for (uint32_t i = 0; i < count; ++i)
        sum += std::max<int64_t>(valueAt(i), 0);
    return sum;
}

/// A position past the end gives more than 1000.
int32_t Permille(int64_t part, int64_t whole)
{
    // Jobs without any duration would otherwise lead to a division by zero.
    if (whole == 0)
        return 0;
    // Computed as double, so that multiplying by 1000 cannot overflow, and clamped because casting
    // a value outside int32_t is undefined. 15 s of 60 s give 250.
    return int32_t(std::clamp<double>(double(part) / double(whole) * 1000.0, INT32_MIN, INT32_MAX));
}

/// Each of two passes counts for half of a segment.
int64_t TimeDoneInJob(const BatchJobRecord& record, const BatchPlace& place, int64_t position)
{
    const CQelvoBEJobEntry& job = record.GetJob();
    const CQelvoBEOneFileSource& source = *job.GetSource(place.source);
    const int64_t earlier = SumBelow(place.source, [&](uint32_t i) { return job.GetSource(i)->GetDuration(); }) +
                            SumBelow(place.segment, [&](uint32_t i) { return source.GetSegment(i)->GetDuration(); });

    // At 20 s into a segment of 60 s, the first pass has done 10 s, the second 30 + 10 = 40 s, and
    // a single pass 20 s.
    switch (record.GetPass()) {
    case Pass::First: return earlier + position / 2;
    case Pass::Second: return earlier + source.GetSegment(place.segment)->GetDuration() / 2 + position / 2;
    default: return earlier + position;
    }
}

} // namespace

template <class Char>
std::optional<BatchProgressInfo<Char>> MakeProgressInfo(const BatchProgress& progress)
{
    const auto& [jobs, place, position, outputFile] = progress;
    const BatchJobRecord& record = jobs[place.job];
    const CQelvoBEOneFileSource& source = *record.GetJob().GetSource(place.source);
    const auto durationAt = [&](uint32_t i) { return progress.jobs[i].GetJob().GetDuration(); };
    const int64_t done = TimeDoneInJob(record, place, position);

    // With jobs of 60 s and 30 s, 15 s into a single pass of the second gives (60 + 15) / 90, so
    // 833 for the batch and 500 for the job. The sum of bytes runs to place.job + 1 to include the
    // current job. Fields not named here are zero.
    BatchProgressInfo<Char> info{
        .batchPermille = Permille(SumBelow(place.job, durationAt) + done, SumBelow(jobs.size(), durationAt)),
        .jobPermille = Permille(done, durationAt(place.job)),
        .jobIndex = int32_t(place.job),
        .sourceIndex = int32_t(place.source),
        .jobCount = int32_t(jobs.size()),
        .jobBytes = record.GetBytesWritten(),
        .batchBytes = SumBelow(place.job + 1, [&](uint32_t i) { return progress.jobs[i].GetBytesWritten(); }),
        .isMediaFile = source.IsMediaFileSource(),
        .isDvd = source.IsDVDSource(),
        .title = source.GetTitle(),
        .titleCount = kNotApplicable,
        .chapter = source.GetChapter(),
        .chapterCount = kNotApplicable,
        .pass = record.IsTwoPass() ? int32_t(record.GetPass()) : kNotApplicable,
        .passCount = record.IsTwoPass() ? 2 : 1,
    };
    // A cut file name would mislead the host, so the whole record is dropped. A source without a
    // name gives an empty field, which fits.
    if (!SetRecordText(info.outputFile, outputFile.c_str()) || !SetRecordText(info.sourceFile, source.GetFileName()))
        return std::nullopt;
    return info;
}

// The template's body is visible only here, so both forms that Callbacks.cpp uses must be
// instantiated here.
template std::optional<BatchProgressInfoA> MakeProgressInfo(const BatchProgress&);
template std::optional<BatchProgressInfoW> MakeProgressInfo(const BatchProgress&);
