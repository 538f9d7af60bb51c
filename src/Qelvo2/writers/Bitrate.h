#pragma once

#include <algorithm>
#include <cstdint>

/// A document can hold any number, so what would not fit 32 bits is capped.
constexpr int32_t BitsPerSecond(int32_t kilobitsPerSecond)
{
    constexpr int32_t kLimit = INT32_MAX / 2000; // Leaves room for a peak above the rate.
    return std::clamp(kilobitsPerSecond, -kLimit, kLimit) * 1000;
}
