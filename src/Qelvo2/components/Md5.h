#pragma once

#include <array>
#include <cstdint>
#include <span>

/// A digest in its usual byte order is these words, each with its lowest byte first.
using Md5Words = std::array<uint32_t, 4>;

Md5Words Md5(std::span<const uint8_t> data);
