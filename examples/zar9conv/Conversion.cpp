#include "Conversion.h"

#include "Examples.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <random>
#include <stop_token>
#include <thread>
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

/// How often the host looks for an interruption.
constexpr std::chrono::milliseconds kLookInterval(100);

// AVI with pictures of 64 by 64 in motion JPEG, which cost little to make.
constexpr char kProbeProfile[] =
    R"(<CQelvoBEProfile><m_CmFile><eContainerFormat dwUserChoice="0" />)"
    R"(<eResizeMode dwUserChoice="1" /><m_CmVideo><vEncoders m_lChoice="0" )"
    R"(m_vsItemsName="v0000CQelvoBECmVideoSettingMJPEG;A_Z"><v0000CQelvoBECmVideoSettingMJPEG>)"
    R"(<iResize_width value="64" /><iResize_height value="64" />)"
    R"(</v0000CQelvoBECmVideoSettingMJPEG></vEncoders></m_CmVideo></m_CmFile>)"
    R"(</CQelvoBEProfile>)";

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
        // Some writers count no bytes, and report 0 throughout.
        char size[32] = "";
        if (state.bytes > 0)
            std::snprintf(size, sizeof(size), " %8.1f MB", state.bytes / 1e6);
        m_width = std::fprintf(stderr, "\r[%-*s] %3d%%%s", kCells, std::string(permille * kCells / 1000, '#').c_str(),
                               permille / 10, size);
    }

private:
    int m_width = 0;
};

/// Whether the converter makes a file of the profile from a second of the input, which it then deletes.
bool Probe(Converter& converter, const Options& options, const fs::path& input, const std::string& profile, bool video,
           const char* extension, const std::atomic<bool>& interrupted)
{
    // Other programs of this name may probe at the same time.
    const auto unique = std::random_device()() ^ std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path probe = fs::temp_directory_path() / ("zar9conv-" + std::to_string(unique) + extension);
    bool read = false;
    try {
        const Job job = DescribeJob(options, input, {profile, probe, options.from + 1, video});
        read = converter.Convert(job, interrupted, false);
    } catch (const Failure&) {
        // Refused or given up, the job has read nothing.
    }
    std::error_code absent;
    fs::remove(probe, absent);
    return read;
}

} // namespace

fs::path NameOutput(const Options& options, const fs::path& input)
{
    if (!options.OutputIsFolder())
        return options.output;

    fs::path name = fs::weakly_canonical(input).filename();
    if (options.title || options.track)
        name = name.stem() += "-" + std::to_string(options.title ? *options.title : *options.track);
    return (options.output / name).lexically_normal();
}

Job DescribeJob(const Options& options, const fs::path& input, const Request& request)
{
    const auto job = Create<IZAR9MediaConverterJob2>(CLSID_ZAR9MediaConverterJob2);
    Require(SetSource(*job, options, input), "this cannot be a source");
    Require(job->SetTimeRange(options.from, request.to), "the time range is not possible");
    Require(job->SetProfile(ToText(request.profile).get()), request.profile + " is not a profile");
    Require(job->SetDestinationFile(ToText(Utf8Of(request.output)).get()), "the output has no name");

    // The converter passes over a stream for which the profile has no encoder, and over sound that the source lacks;
    // video that the source lacks fails the job.
    if (request.video)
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

bool Converter::Convert(const Job& job, const std::atomic<bool>& interrupted, bool showProgress)
{
    if (const HRESULT taken = Queue(job, interrupted); FAILED(taken)) {
        if (interrupted)
            return false;
        throw Refusal("the converter does not take it", taken);
    }
    m_events.BeginRun();
    Require(m_converter->Start(), "the converter does not start");

    ProgressBar bar;
    RunState state;
    while (!(state = m_events.Wait(kLookInterval)).stopped) {
        if (showProgress)
            bar.Show(state);
        if (interrupted)
            m_converter->Stop();
    }

    const std::string why = state.errorText.substr(0, state.errorText.find_last_not_of(". \r\n") + 1);
    if (FAILED(state.result))
        throw RunFailure("converting it to " + Utf8Of(job.output) + " failed" + (why.empty() ? "" : ": " + why),
                         state.result);
    return state.result == S_OK;
}

/// Queuing opens the source, which may read all of it; an interruption meanwhile stops that from another thread,
/// since a signal handler can call nothing. The interruption is looked for as often as the run loop looks.
HRESULT Converter::Queue(const Job& job, const std::atomic<bool>& interrupted)
{
    std::jthread watch([this, &interrupted](std::stop_token queued) {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        while (!never.wait_for(lock, queued, kLookInterval, [&] { return interrupted.load(); })) {
            if (queued.stop_requested())
                return;
        }
        m_converter->Stop();
    });
    return m_converter->AddJobXML(job.document.get());
}

bool HasVideo(Converter& converter, const Options& options, const fs::path& input, const std::atomic<bool>& interrupted)
{
    return Probe(converter, options, input, kProbeProfile, true, ".avi", interrupted);
}

bool HasSound(Converter& converter, const Options& options, const fs::path& input, const std::atomic<bool>& interrupted)
{
    // WAVE holds any sound that the converter decodes.
    Options wave = options;
    wave.profile = "wav";
    return Probe(converter, options, input, Utf8Of(FindProfile(wave)), false, ".wav", interrupted);
}
