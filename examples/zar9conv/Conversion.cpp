#include "Conversion.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

HRESULT SetSource(IZAR9MediaConverterJob2& job, const Options& options, const fs::path& input)
{
    const Text path = ToText(Utf8Of(input));
    if (options.title)
        return job.SetSourceDVD(path.get(), *options.title - 1);
    if (options.track)
        return job.SetSourceAudioCD(path.get(), *options.track - 1);
    return job.SetSourceFile(path.get());
}

fs::path NameOutput(const Options& options, const fs::path& input)
{
    if (!options.OutputIsFolder())
        return options.output;

    fs::path name = fs::weakly_canonical(input).filename();
    if (options.title || options.track)
        name = name.stem() += "-" + std::to_string(options.title ? *options.title : *options.track);
    return (options.output / name).lexically_normal();
}

/// Draws on a terminal only, and wipes its line when it goes.
class ProgressBar {
public:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = delete;
    ~ProgressBar()
    {
        if (m_width > 0)
            std::fprintf(stderr, "\r%*s\r", m_width, "");
    }

    void Show(const RunState& state)
    {
        constexpr int kCells = 40;
        if (!isatty(STDERR_FILENO))
            return;
        const int permille = std::clamp(state.permille, 0, 1000);
        m_width = std::fprintf(stderr, "\r[%-*s] %3d%% %8.1f MB", kCells,
                               std::string(permille * kCells / 1000, '#').c_str(), permille / 10, state.bytes / 1e6);
    }

private:
    int m_width = 0;
};

} // namespace

Job DescribeJob(const Options& options, const fs::path& profile, const fs::path& input)
{
    const auto job = Create<IZAR9MediaConverterJob2>(CLSID_ZAR9MediaConverterJob2);
    Require(SetSource(*job, options, input), "this cannot be a source");
    Require(job->SetTimeRange(options.from, options.to), "the time range is not possible");
    Require(job->SetProfile(ToText(Utf8Of(profile)).get()), Utf8Of(profile) + " is not a profile");
    Require(job->SetDestinationFile(ToText(Utf8Of(NameOutput(options, input))).get()), "the output has no name");

    // The converter passes over a stream for which the profile has no encoder.
    Require(job->AddVideoStream(0, FALSE, ZAR9_STREAM_ENCODE, nullptr), "the job takes no video");
    Require(job->AddAudioStream(0, FALSE, ZAR9_STREAM_ENCODE, nullptr), "the job takes no audio");

    BSTR text = nullptr;
    Require(job->GetDestinationFile(&text), "the output has no name");
    const fs::path output = PathOf(ToUtf8(Text(text).get()));
    Require(job->GetXML(&text), "the job cannot be written down");
    return {Text(text), output};
}

Converter::Converter() : m_converter(Create<IZAR9MediaConverter>(CLSID_ZAR9MediaConverter))
{
    m_events.Subscribe(*m_converter);
}

bool Converter::Convert(const Job& job, const std::atomic<bool>& interrupted)
{
    Require(m_converter->AddJobXML(job.document.get()),
            "it is no media that can be read, or less than a second of it lies in the range asked for");
    m_events.BeginRun();
    Require(m_converter->Start(), "the converter does not start");

    ProgressBar bar;
    RunState state;
    while (!(state = m_events.Wait(std::chrono::milliseconds(100))).stopped) {
        bar.Show(state);
        if (interrupted)
            m_converter->Stop();
    }

    const std::string why = state.errorText.substr(0, state.errorText.find_last_not_of(". \r\n") + 1);
    Require(state.result, "converting it to " + Utf8Of(job.output) + " failed" + (why.empty() ? "" : ": " + why));
    return state.result == S_OK;
}
