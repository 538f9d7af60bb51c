// The numbers that name processing filters in job documents and at the public interfaces.
#pragma once

#include <cstdint>

inline constexpr int32_t kFilterTypeNone = -1;
inline constexpr int32_t kFilterTypeEnhancer = 1001;
inline constexpr int32_t kFilterTypeRotator = 1003;
inline constexpr int32_t kFilterType3D = 1004;
inline constexpr int32_t kFilterTypeStabilisation = 1005;

inline constexpr int32_t kProcessorTypeNone = -1;
inline constexpr int32_t kProcessorTypeVideo = 1;
