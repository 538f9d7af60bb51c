#pragma once

#include "Events.h"
#include "Options.h"

#include <atomic>

/// A job as the converter takes it.
struct Job {
    Text document;
    std::filesystem::path output;
};

/// The profile decides the output's extension.
Job DescribeJob(const Options& options, const std::filesystem::path& profile, const std::filesystem::path& input);

/// Runs one job at a time, because "OnError" does not tell which job of a longer queue it is about.
class Converter {
public:
    Converter();

    /// Returns false when `interrupted` has stopped the job; throws std::runtime_error when it has failed.
    bool Convert(const Job& job, const std::atomic<bool>& interrupted);

private:
    EventSink m_events;
    Ref<IZAR9MediaConverter> m_converter;
};
