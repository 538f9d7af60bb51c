#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

/// Aligns its blocks, and overwrites each with zeros before it frees it.
template <class T>
struct WipingAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{16};

    WipingAllocator() = default;
    template <class Other>
    WipingAllocator(const WipingAllocator<Other>&)
    {}
    bool operator==(const WipingAllocator&) const = default;

    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), kAlignment)); }

    void deallocate(T* block, size_t count)
    {
        // Volatile, or the compiler drops stores that nothing reads.
        auto* bytes = reinterpret_cast<volatile uint8_t*>(block);
        for (size_t i = 0; i < count * sizeof(T); ++i)
            bytes[i] = 0;
        ::operator delete(block, kAlignment);
    }
};

using CAlignedByteBuffer = std::vector<uint8_t, WipingAllocator<uint8_t>>;
