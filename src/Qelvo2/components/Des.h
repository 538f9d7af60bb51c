#pragma once

#include <array>
#include <cstdint>

/// The DES block cipher. The first byte of a key or block is the highest of its number.
class Des {
public:
    enum class Direction { Encrypt, Decrypt };

    Des(uint64_t key, Direction direction);

    uint64_t Crypt(uint64_t block) const;

private:
    std::array<uint64_t, 16> m_roundKeys;
};
