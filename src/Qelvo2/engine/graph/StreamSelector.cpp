/*
 * Sets a selector to either an index or an ID, clearing the other, and compares selectors by their
 * numbers.
 */
#include "Qelvo2/engine/graph/StreamSelector.h"

#include <algorithm>

namespace {

constexpr int32_t kLowestId = 32;
constexpr int32_t kHighestId = 255;
constexpr int32_t kIndexBias = 1000;

} // namespace

void StreamSelector::SetIndex(uint16_t index)
{
    // Must come first, as it clears the numbers and m_valid alike.
    Reset();
    SIndex = index;
    m_valid = true;
}

void StreamSelector::SetID(uint8_t id)
{
    Reset();
    SID = id;
    m_valid = true;
}

void StreamSelector::FromInt(int32_t value)
{
    // For example, -5 gives index 0, 31 gives index 31, 32 gives ID 32, 300 gives ID 255 and 1032
    // gives index 32.
    if (value < kLowestId)
        SetIndex(uint16_t(std::max(value, 0)));
    else if (value < kIndexBias)
        SetID(uint8_t(std::min(value, kHighestId)));
    else
        SetIndex(uint16_t(value - kIndexBias));
}

bool StreamSelector::operator==(const StreamSelector& other) const
{
    return SID == other.SID && SIDeX == other.SIDeX && SIndex == other.SIndex;
}
