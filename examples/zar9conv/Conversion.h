#pragma once

#include "Events.h"
#include "Options.h"

#include <atomic>

/// A job as the converter takes it.
struct Job {
    Text document;
    std::filesystem::path output;
};

/// What one job asks for, beyond what the options say of all.
struct Request {
    std::string profile;          ///< A file or XML text.
    std::filesystem::path output; ///< The profile decides its extension.
    double to = 0;
    bool video = true;
};

Job DescribeJob(const Options& options, const std::filesystem::path& input, const Request& request);

/// Where the options put the output of the input, before the profile has its say on the extension.
std::filesystem::path NameOutput(const Options& options, const std::filesystem::path& input);

/// A job that the converter would not take: it found no media, or less than a second of it.
struct Refusal : Failure {
    using Failure::Failure;
};

/// A job that the converter took and then gave up.
struct RunFailure : Failure {
    using Failure::Failure;
};

/// Runs one job at a time, because "OnError" does not tell which job of a longer queue it is about.
class Converter {
public:
    Converter();

    /// Returns false when `interrupted` has stopped the job. Throws a Refusal when the converter refuses the job, and
    /// a RunFailure when it gives it up.
    bool Convert(const Job& job, const std::atomic<bool>& interrupted, bool showProgress = true);

private:
    HRESULT Queue(const Job& job, const std::atomic<bool>& interrupted);

    EventSink m_events;
    Ref<IZAR9MediaConverter> m_converter;
};

/// Whether the converter reads video, or sound, from the input. Nothing that the converter hands out tells of the
/// source's streams, so these convert a second of the one, made small, and of it alone.
bool HasVideo(Converter& converter, const Options& options, const std::filesystem::path& input,
              const std::atomic<bool>& interrupted);
bool HasSound(Converter& converter, const Options& options, const std::filesystem::path& input,
              const std::atomic<bool>& interrupted);
