// This program defines the file calls itself, so that the server's and the filters' calls pass through here.
#pragma once

#include <atomic>
#include <cstdint>

/// Lets a number of bytes pass and fails from then on.
struct ByteBudget {
    void Reset(int64_t bytes = INT64_MAX);
    int64_t Used() const { return used; }
    bool Take(int64_t bytes) { return (used += bytes) <= limit; }

    std::atomic<int64_t> used = 0;
    std::atomic<int64_t> limit = INT64_MAX;
};

struct FailingDisk {
    void Repair();

    ByteBudget reading; ///< Beyond it ReadFile fails with ERROR_IO_DEVICE.
    ByteBudget writing; ///< Beyond it WriteFile fails with ERROR_DISK_FULL.
    std::atomic<bool> failsToClose = false;
};

extern FailingDisk g_disk;
