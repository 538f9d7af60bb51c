/*
 * Decides which profile a conversion uses and describes the choice for --help. FindProfile tries a
 * file, then a named example, then the default, then the example for the output's extension.
 * kExtensions serves both that last choice and the help text, while the names listed in errors and
 * help come from the profiles folder itself.
 */
#include "Examples.h"
#include "Server.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct ExtensionRow {
    std::initializer_list<const char*> extensions; ///< In lower case; any case chooses.
    const char* example;
};

// Each extension that an example writes, with the example that it chooses where several write it.
const ExtensionRow kExtensions[] = {
    {{"avi"}, "avi"}, {{"wmv"}, "wmv"}, {{"asf"}, "asf"}, {{"mpg", "mpeg"}, "mpeg2"}, {{"ts"}, "ts"},
    {{"mp4"}, "mp4"}, {{"3gp"}, "3gp"}, {{"flv"}, "flv"}, {{"mp3"}, "mp3"},           {{"mpa"}, "mpa"},
    {{"ogg"}, "ogg"}, {{"wma"}, "wma"}, {{"wav"}, "wav"}, {{"flac"}, "flac"},
};

constexpr char kDefaultExample[] = "mp4";

fs::path ExamplesFolder()
{
    return ProgramFolder() / "profiles";
}

std::string ExampleNames()
{
    // Sorts the names, since a directory is read in no set order.
    std::set<std::string> names;
    std::error_code missing;
    // With the error code a missing folder gives an empty list, so the caller's own message still
    // gets out.
    for (const auto& entry : fs::directory_iterator(ExamplesFolder(), missing))
        names.insert(Utf8Of(entry.path().stem()));

    // Each name brings its own leading space, so callers end their text at the colon.
    std::string list;
    for (const std::string& name : names)
        list += " " + name;
    return list;
}

/// Empty when no example writes files of that extension.
std::string ExampleFor(const fs::path& output)
{
    // The extension comes with its dot: "a.MPEG" gives ".mpeg", which matches "mpeg" and chooses
    // "mpeg2".
    const std::string extension = LowerExtension(output);
    for (const ExtensionRow& row : kExtensions) {
        if (std::ranges::any_of(row.extensions,
                                [&](const char* known) { return extension == "." + std::string(known); }))
            return row.example;
    }
    return "";
}

fs::path Example(const std::string& name)
{
    const fs::path example = ExamplesFolder() / PathOf(name + ".xml");
    if (!fs::exists(example))
        throw std::runtime_error("there is no profile '" + name + "'; --profile takes a file or:" + ExampleNames());
    return example;
}

} // namespace

fs::path FindProfile(const Options& options)
{
    // A file wins over an example of the same name. An empty profile is no regular file and falls
    // through.
    if (const fs::path file = PathOf(options.profile); fs::is_regular_file(file))
        return file;
    if (!options.profile.empty())
        return Example(options.profile);
    // A folder such as the default "." has no extension to go by.
    if (options.OutputIsFolder() || !options.output.has_extension())
        return Example(kDefaultExample);

    const std::string example = ExampleFor(options.output);
    if (example.empty())
        throw std::runtime_error("no example profile writes " + Utf8Of(options.output.extension()) +
                                 " files; choose one with --profile, a file or:" + ExampleNames());
    return Example(example);
}

std::string DescribeExamples()
{
    std::string text = "Example profiles:" + ExampleNames() + "\n\nThe output's extension chooses an example:\n";
    for (const ExtensionRow& row : kExtensions) {
        std::string extensions;
        for (const char* extension : row.extensions)
            extensions += std::string(extensions.empty() ? "" : " ") + "." + extension;
        text += "  " + extensions + std::string(std::max<size_t>(12 - extensions.size(), 1), ' ') + row.example + "\n";
    }
    return text + "and its writer then gives the output its own: every MPEG stream, a transport stream too, is .mpg.\n";
}
