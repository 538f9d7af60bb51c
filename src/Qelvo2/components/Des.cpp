#include "Qelvo2/components/Des.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

// Each permutation lists, from the highest bit of its result down, the source bits counted from 1 at the highest.
// clang-format off
constexpr uint8_t kInitialPermutation[] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17,  9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};
constexpr uint8_t kRoundPermutation[] = {
    16, 7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2, 8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25,
};
constexpr uint8_t kKeyChoice[] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4,
};
constexpr uint8_t kRoundKeyChoice[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10, 23, 19, 12,  4,
    26,  8, 16,  7, 27, 20, 13,  2, 41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};
constexpr int kKeyRotations[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

/// The four rows of each S-box, one hexadecimal digit for each column.
constexpr uint64_t kBoxes[8][4] = {
    {0xE4D12FB83A6C5907, 0x0F74E2D1A6CB9538, 0x41E8D62BFC973A50, 0xFC8249175B3EA06D},
    {0xF18E6B34972DC05A, 0x3D47F28EC01A69B5, 0x0E7BA4D158C6932F, 0xD8A13F42B67C05E9},
    {0xA09E63F51DC7B428, 0xD709346A285ECBF1, 0xD6498F30B12C5AE7, 0x1AD069874FE3B52C},
    {0x7DE3069A1285BC4F, 0xD8B56F03472C1AE9, 0xA690CB7DF13E5284, 0x3F06A1D8945BC72E},
    {0x2C417AB6853FD0E9, 0xEB2C47D150FA3986, 0x421BAD78F9C5630E, 0xB8C71E2D6F09A453},
    {0xC1AF92680D34E75B, 0xAF427C9561DE0B38, 0x9EF528C3704A1DB6, 0x432C95FABE17608D},
    {0x4B2EF08D3C975A61, 0xD0B7491AE35C2F86, 0x14BDC37EAF680592, 0x6BD814A7950FE23C},
    {0xD2846FB1A93E50C7, 0x1FD8A374C56B0E92, 0x7B419CE206ADF358, 0x21E74A8DFC90356B},
};
// clang-format on

constexpr auto kFinalPermutation = [] {
    std::array<uint8_t, 64> inverse{};
    for (size_t place = 0; place < inverse.size(); ++place)
        inverse[kInitialPermutation[place] - 1] = uint8_t(place + 1);
    return inverse;
}();

constexpr int kHalfKeyBits = 28;
constexpr uint64_t kHalfKeyMask = (1 << kHalfKeyBits) - 1;

uint64_t Permute(uint64_t source, int sourceBits, std::span<const uint8_t> permutation)
{
    uint64_t result = 0;
    for (const int bit : permutation)
        result = result << 1 | ((source >> (sourceBits - bit)) & 1);
    return result;
}

uint64_t RotateHalfKey(uint64_t half, int bits)
{
    return (half << bits | half >> (kHalfKeyBits - bits)) & kHalfKeyMask;
}

uint32_t Scramble(uint32_t half, uint64_t roundKey)
{
    uint32_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        // Each box sees four bits of the half with their two neighbours.
        const uint32_t input = (std::rotl(half, 4 * box + 5) ^ (roundKey >> (42 - 6 * box))) & 0x3F;
        const uint32_t row = (input >> 4 & 2) | (input & 1);
        const uint32_t column = input >> 1 & 0xF;
        substituted = substituted << 4 | (kBoxes[box][row] >> (60 - 4 * column) & 0xF);
    }
    return uint32_t(Permute(substituted, 32, kRoundPermutation));
}

} // namespace

Des::Des(uint64_t key, Direction direction)
{
    uint64_t halves = Permute(key, 64, kKeyChoice);
    for (size_t round = 0; round < m_roundKeys.size(); ++round) {
        halves = RotateHalfKey(halves >> kHalfKeyBits, kKeyRotations[round]) << kHalfKeyBits |
                 RotateHalfKey(halves & kHalfKeyMask, kKeyRotations[round]);
        m_roundKeys[round] = Permute(halves, 2 * kHalfKeyBits, kRoundKeyChoice);
    }
    if (direction == Direction::Decrypt)
        std::ranges::reverse(m_roundKeys);
}

uint64_t Des::Crypt(uint64_t block) const
{
    block = Permute(block, 64, kInitialPermutation);
    for (const uint64_t roundKey : m_roundKeys)
        block = std::rotl(block, 32) ^ Scramble(uint32_t(block), roundKey);
    return Permute(std::rotl(block, 32), 64, kFinalPermutation);
}
