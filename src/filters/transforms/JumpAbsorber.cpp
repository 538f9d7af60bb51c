/*
 * Shifts timestamps by a running offset, which changes only when a time lands implausibly far from
 * the expected one.
 */
#include "filters/transforms/JumpAbsorber.h"

int64_t JumpAbsorber::Correct(int64_t time, int64_t expected)
{
    const int64_t corrected = av_sat_add64(time, m_offset);
    const int64_t gap = av_sat_sub64(corrected, expected);
    const bool isBeyondSource = gap > kShortestJump && corrected > m_input.SourceDuration();
    if (gap >= -kShortestJump && gap <= kLongestGap && !isBeyondSource)
        return corrected;
    // Taken from the uncorrected time, so it replaces the old offset.
    m_offset = av_sat_sub64(expected, time);
    return expected;
}
