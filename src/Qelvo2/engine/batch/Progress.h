#pragma once

#include "Qelvo2/engine/batch/JobRecord.h"
#include "Qelvo2/engine/batch/Records.h"

#include <optional>
#include <span>

/// The indices of the segment that is being converted.
struct BatchPlace {
    uint32_t job = 0;
    uint32_t source = 0;
    uint32_t segment = 0;
};

struct BatchProgress {
    std::span<const BatchJobRecord> jobs;
    BatchPlace place;     ///< Of a segment that exists.
    int64_t position = 0; ///< From the segment's start, in units of 100 ns.
    std::wstring outputFile;
};

/// Nothing when a file name does not fit its field.
template <class Char>
std::optional<BatchProgressInfo<Char>> MakeProgressInfo(const BatchProgress& progress);
