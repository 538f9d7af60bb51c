// zar9conv: a sample host that uses the public interfaces, and the filter graph only to name what it cannot convert.
#include "Program.h"

#include "Conversion.h"
#include "Examples.h"
#include "Streams.h"

#include "platform/support/Text.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

enum ExitCode { Success = 0, SomeInputFailed = 1, BadUsage = 2, Interrupted = 130 };

std::atomic<bool> g_interrupted;
static_assert(std::atomic<bool>::is_always_lock_free, "signal handlers set it");

/// What no output may replace: the inputs, and the outputs so far.
enum class Claim { Input, Output };
using Claims = std::map<fs::path, Claim>;

fs::path Identity(const fs::path& path)
{
    return fs::weakly_canonical(fs::absolute(path));
}

/// A DVD is a folder, or its VIDEO_TS folder, that holds the video manager or a title set; or one of their IFO files.
bool IsDvd(const fs::path& input)
{
    if (!fs::is_directory(input))
        return LowerExtension(input) == ".ifo";
    std::error_code missing;
    for (const fs::path& folder : {input, input / "VIDEO_TS"}) {
        for (const auto& entry : fs::directory_iterator(folder, missing)) {
            const std::string name = Utf8Of(entry.path().filename());
            if (name == "VIDEO_TS.IFO" || (name.starts_with("VTS_") && name.ends_with("_0.IFO")))
                return true;
        }
    }
    return false;
}

/// An audio CD is a folder that holds Track01.cda, or one of its track files.
bool IsAudioCd(const fs::path& input)
{
    return fs::is_directory(input) ? fs::exists(input / "Track01.cda") : LowerExtension(input) == ".cda";
}

void CheckInput(const Options& options, const fs::path& input)
{
    if (!fs::exists(input))
        throw std::runtime_error("there is no such file or folder");
    if (options.title && !IsDvd(input))
        throw std::runtime_error("--title takes DVD folders and their IFO files, and this is neither");
    if (options.track && !IsAudioCd(input))
        throw std::runtime_error("--track takes CD folders and their .cda files, and this is neither");
}

void ClaimOutput(Claims& claims, const fs::path& output)
{
    const auto [claim, added] = claims.emplace(Identity(output), Claim::Output);
    if (added)
        return;
    const std::string name = "its output " + Utf8Of(output);
    if (claim->second == Claim::Input)
        throw std::runtime_error(name + " would replace an input; name another file or folder with -o, or a file "
                                        "with another extension");
    throw std::runtime_error(name + " would replace that of an earlier input; convert it in a run of its own, with -o");
}

bool ReadsVideo(Converter& converter, const Options& options, const fs::path& input)
{
    if (options.title || options.track)
        return options.title.has_value();
    return HasVideo(converter, options, input, g_interrupted);
}

/// Of each kind, the first stream that the filter module finds in the source, as "its video (h264)". A stream of a
/// codec that FFmpeg does not know is not found.
struct FirstStreams {
    std::optional<std::string> video;
    std::optional<std::string> sound;
};

FirstStreams NameFirstStreams(const fs::path& input)
{
    const std::optional<std::vector<SourceStream>> streams = ListStreams(input);
    const auto named = [&](SourceStream::Kind kind, const char* its) -> std::optional<std::string> {
        if (!streams)
            return std::nullopt;
        const auto first = std::ranges::find(*streams, kind, &SourceStream::kind);
        return first == streams->end() ? std::nullopt : std::optional(its + first->codec + ")");
    };
    return {named(SourceStream::Kind::Video, "its video ("), named(SourceStream::Kind::Sound, "its sound (")};
}

/// Why the converter gave up a source whose video it cannot read, and whose sound it reads or not.
std::string WhyNeither(const fs::path& input, bool readsSound)
{
    const auto [video, sound] = NameFirstStreams(input);
    if (readsSound)
        return (video ? *video + " cannot be decoded" : "it has no video that can be decoded") +
               ", and its profile writes no file of sound alone";
    if (video && sound)
        return *video + " and " + *sound + " cannot be decoded";
    if (video)
        return *video + " cannot be decoded, and it has no sound that can be decoded";
    return sound ? "it has no video that can be decoded, and " + *sound + " cannot be decoded"
                 : "it has no video and no sound that can be decoded";
}

/// What the host can tell of a job that the converter gave up: the folder that its output lacks, else the reason
/// found, else the converter's own.
Failure Explain(const RunFailure& failure, const Job& job, const std::string& reason)
{
    const fs::path folder = job.output.parent_path();
    if (!folder.empty() && !fs::is_directory(folder))
        return {"there is no folder " + Utf8Of(folder) + " for its output", failure.code};
    if (reason.empty())
        return failure;
    return {"converting it to " + Utf8Of(job.output) + " failed: " + reason, failure.code};
}

/// Of a source whose video the converter reads: its sound, where the converter cannot read that. A source with no
/// sound leaves nothing to a profile that writes sound alone, and the converter then gives the code with which a
/// writer refuses a job as it begins; with any other code something else failed.
std::string WhySound(Converter& converter, const Options& options, const fs::path& input, HRESULT code)
{
    const std::optional<std::string> sound = NameFirstStreams(input).sound;
    if ((!sound && code != E_INVALIDARG) || g_interrupted || HasSound(converter, options, input, g_interrupted))
        return "";
    return sound ? *sound + " cannot be decoded"
                 : "it has no sound that can be decoded, and its profile writes sound alone";
}

std::string Seconds(double seconds)
{
    return FormatText("%.2f s", seconds);
}

/// Why the converter refused a source, which it does where it reads no media, or less than a second in the range. The
/// length is the one that it goes by: that of the first video stream, else of the first sound.
std::string WhyRefused(const Options& options, const fs::path& input)
{
    const bool ranged = options.from > 0 || options.to > 0;
    const char* unknown = ranged ? "it is no media that can be read, or less than a second of it lies in the range "
                                   "asked for"
                                 : "it is no media that can be read, or less than a second long";
    // The filter module reads no discs.
    if (options.title || options.track)
        return unknown;
    const std::optional<std::vector<SourceStream>> streams = ListStreams(input);
    if (!streams)
        return "it is no media that can be read";
    auto first = std::ranges::find(*streams, SourceStream::Kind::Video, &SourceStream::kind);
    if (first == streams->end())
        first = std::ranges::find(*streams, SourceStream::Kind::Sound, &SourceStream::kind);
    if (first == streams->end())
        return "it holds no video and no sound";
    if (!first->seconds)
        return unknown;

    const double length = *first->seconds;
    if (length < 1)
        return "it lasts " + Seconds(length) + ", less than the second that a conversion takes";
    const double end = options.to > 0 ? std::min(options.to, length) : length;
    const double held = std::max(0.0, end - options.from);
    if (ranged && held < 1)
        return "it lasts " + Seconds(length) + ", so the range asked for holds " + Seconds(held) +
               " of it, less than the second that a conversion takes";
    return "the converter does not take it, though it lasts " + Seconds(length);
}

/// Gives the sound alone of a source without video. The converter fails a job that asks for video that the source
/// lacks, or that nothing decodes, and does not say why; only then does this look.
bool ConvertWhatItHas(Converter& converter, const Options& options, const fs::path& input, Request request)
{
    const Job whole = DescribeJob(options, input, request);
    try {
        return !g_interrupted && converter.Convert(whole, g_interrupted);
    } catch (const Refusal& refusal) {
        throw Failure(WhyRefused(options, input), refusal.code);
    } catch (const RunFailure& failure) {
        if (!request.video || g_interrupted)
            throw Explain(failure, whole, "");
        if (ReadsVideo(converter, options, input))
            throw Explain(failure, whole, WhySound(converter, options, input, failure.code));
    }
    request.video = false;
    const Job job = DescribeJob(options, input, request);
    try {
        const bool finished = !g_interrupted && converter.Convert(job, g_interrupted);
        if (const std::optional<std::string> video = NameFirstStreams(input).video)
            std::fprintf(stderr, "zar9conv: %s: %s cannot be decoded, so its sound alone is converted\n",
                         Utf8Of(input).c_str(), video->c_str());
        return finished;
    } catch (const RunFailure& failure) {
        if (g_interrupted)
            throw Explain(failure, job, "");
        throw Explain(failure, job, WhyNeither(input, HasSound(converter, options, input, g_interrupted)));
    }
}

bool ConvertInput(Converter& converter, const Options& options, const fs::path& profile, const fs::path& input,
                  Claims& claims)
try {
    CheckInput(options, input);
    const Request request = {Utf8Of(profile), NameOutput(options, input), options.to, !options.track};
    const fs::path output = DescribeJob(options, input, request).output;
    ClaimOutput(claims, output);

    const bool finished = ConvertWhatItHas(converter, options, input, request);
    std::printf("%s -> %s%s\n", Utf8Of(input).c_str(), Utf8Of(output).c_str(), finished ? "" : " (stopped)");
    return true;
} catch (const Failure& failure) {
    std::fprintf(stderr, "zar9conv: %s: %s%s\n", Utf8Of(input).c_str(), failure.what(), RegistrationHint().c_str());
    return false;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zar9conv: %s: %s\n", Utf8Of(input).c_str(), error.what());
    return false;
}

ExitCode ConvertAll(const Options& options)
{
    const fs::path profile = FindProfile(options);
    if (options.OutputIsFolder())
        fs::create_directories(options.output);

    Claims claims;
    for (const fs::path& input : options.inputs)
        claims.emplace(Identity(input), Claim::Input);

    Converter converter;
    bool allConverted = true;
    for (auto input = options.inputs.begin(); input != options.inputs.end() && !g_interrupted; ++input)
        allConverted &= ConvertInput(converter, options, profile, *input, claims);
    return g_interrupted ? Interrupted : allConverted ? Success : SomeInputFailed;
}

} // namespace

bool RequestStop()
{
    return !g_interrupted.exchange(true);
}

int RunProgram(const std::vector<std::string>& arguments)
try {
    const Options options = ParseOptions(arguments);
    if (options.help) {
        std::printf("%s\n%s", kUsage, DescribeExamples().c_str());
        return Success;
    }
    Require(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "COM does not start");
    const ExitCode code = ConvertAll(options);
    CoUninitialize();
    return code;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zar9conv: %s\n", error.what());
    return BadUsage;
}
