// zar9conv: a sample host that uses the public interfaces alone.
#include "Program.h"

#include "Conversion.h"

#include <csignal>
#include <cstdio>
#include <set>

namespace fs = std::filesystem;

namespace {

enum ExitCode { Success = 0, SomeInputFailed = 1, BadUsage = 2, Interrupted = 130 };

std::atomic<bool> g_interrupted;

std::string ExampleNames()
{
    std::set<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(ProgramFolder() / "profiles", missing))
        names.insert(Utf8Of(entry.path().stem()));

    std::string list;
    for (const std::string& name : names)
        list += " " + name;
    return list;
}

fs::path FindProfile(const Options& options)
{
    if (const fs::path file = PathOf(options.profile); fs::is_regular_file(file))
        return file;

    std::string name = options.profile;
    if (name.empty()) {
        const std::string extension = options.OutputIsFolder() ? "" : Utf8Of(options.output.extension());
        name = extension.empty() ? "mp4" : extension.substr(1);
    }
    fs::path example = ProgramFolder() / "profiles" / PathOf(name + ".xml");
    if (!fs::exists(example))
        throw std::runtime_error("there is no profile '" + name + "'; --profile takes a file or:" + ExampleNames());
    return example;
}

/// `taken` holds the files that no output may replace: all inputs, and the outputs so far.
bool ConvertInput(Converter& converter, const Options& options, const fs::path& profile, const fs::path& input,
                  std::set<fs::path>& taken)
try {
    if (!fs::exists(input))
        throw std::runtime_error("there is no such file or folder");
    const Job job = DescribeJob(options, profile, input);
    if (!taken.insert(fs::weakly_canonical(fs::absolute(job.output))).second)
        throw std::runtime_error("its output " + Utf8Of(job.output) + " would replace an input or another output");

    const bool finished = converter.Convert(job, g_interrupted);
    std::printf("%s -> %s%s\n", Utf8Of(input).c_str(), Utf8Of(job.output).c_str(), finished ? "" : " (stopped)");
    return true;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zar9conv: %s: %s\n", Utf8Of(input).c_str(), error.what());
    return false;
}

ExitCode ConvertAll(const Options& options)
{
    const fs::path profile = FindProfile(options);
    if (options.OutputIsFolder())
        fs::create_directories(options.output);

    std::set<fs::path> taken;
    for (const fs::path& input : options.inputs)
        taken.insert(fs::weakly_canonical(fs::absolute(input)));

    std::signal(SIGINT, [](int) { g_interrupted = true; });
    Converter converter;
    bool allConverted = true;
    for (const fs::path& input : options.inputs) {
        allConverted &= ConvertInput(converter, options, profile, input, taken);
        if (g_interrupted)
            return Interrupted;
    }
    return allConverted ? Success : SomeInputFailed;
}

} // namespace

int RunProgram(const std::vector<std::string>& arguments)
try {
    const Options options = ParseOptions(arguments);
    if (options.help) {
        std::printf("%s\nExample profiles:%s\n", kUsage, ExampleNames().c_str());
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
