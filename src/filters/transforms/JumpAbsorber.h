#pragma once

#include "filters/core/UnitPins.h"

/// Tells a gap in a stream, which is to be filled, from timestamps that start anew or are damaged. Following those
/// would drop good material or make hours of filling, so the stream is taken to go on where it was.
class JumpAbsorber {
public:
    static constexpr int64_t kLongestGap = 3600 * kUnitsPerSecond;
    /// Less than this is a gap in any case.
    static constexpr int64_t kShortestJump = 10 * kUnitsPerSecond;

    explicit JumpAbsorber(const CUnitInputPin& input) : m_input(input) {}

    /// The time to use for a unit stamped `time` that follows one that ended at `expected`.
    int64_t Correct(int64_t time, int64_t expected);

private:
    const CUnitInputPin& m_input;
    int64_t m_offset = 0;
};
