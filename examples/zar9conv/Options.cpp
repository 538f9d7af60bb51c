/*
 * Turns the command line into an Options value, or throws std::runtime_error with a message for
 * the user. ParseOptions reads the words in one pass and converts each value as it meets it. Check
 * comes last, because its rules compare options that may be given in any order, and OutputIsFolder
 * needs the final number of inputs.
 */
#include "Options.h"
#include "Server.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

const char kUsage[] = R"(Usage: zar9conv [options] input...

Converts media files, DVD titles and CD tracks.

  -o <path>          the output file, or the folder for the outputs (default: the current folder);
                     with several inputs a folder, made unless it exists: a name without an extension,
                     or one that ends in a separator
  --profile <name>   a profile file, or the name of an example
                     (default: the example that the output's extension chooses, below, else mp4)
  --from <time>      where to start, as seconds or [hours:]minutes:seconds
  --to <time>        where to stop
  --title <number>   the inputs are DVD folders: the title to convert, counted from 1
  --track <number>   the inputs are CD folders: the track to convert, counted from 1
  --help             this text
)";

namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    // Takes the number only if it uses up the text: "12x", "" and a value out of range all give
    // nullopt.
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

double ParseTime(std::string_view text)
{
    // Splits at the last colon and recurses on the left: "1:02:03" is 3 + 60 * (2 + 60 * 1) =
    // 3723. Without a colon, npos + 1 wraps to 0, so the whole text is the seconds.
    const size_t colon = text.rfind(':');
    const std::optional<double> seconds = ParseNumber<double>(text.substr(colon + 1));
    // from_chars also reads "inf" and "nan" as a double.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        throw std::runtime_error("'" + std::string(text) + "' is not a time");
    return *seconds + (colon == text.npos ? 0 : 60 * ParseTime(text.substr(0, colon)));
}

int ParseOrdinal(const std::string& text)
{
    const std::optional<int> number = ParseNumber<int>(text);
    // SetSource subtracts 1, so 0 would become index -1.
    if (!number || *number < 1)
        throw std::runtime_error("'" + text + "' is not a number from 1 up");
    return *number;
}

void Check(const Options& options)
{
    if (options.inputs.empty())
        throw std::runtime_error("no input is named; try --help");
    if (options.title && options.track)
        throw std::runtime_error("--title and --track exclude each other");
    // An end of 0 stands for no end, so --from alone passes.
    if (options.to > 0 && options.to - options.from < 1)
        throw std::runtime_error("--to must be at least a second after --from");
    if (options.inputs.size() > 1 && !options.OutputIsFolder())
        throw std::runtime_error("several inputs need a folder for their outputs, and " + Utf8Of(options.output) +
                                 " names a file; end it with a separator to make a folder of that name");
}

} // namespace

/// Several inputs make a folder only of a name without an extension.
bool Options::OutputIsFolder() const
{
    // "out/" has no filename and counts before it exists.
    const bool namesFolder = !output.has_filename() || std::filesystem::is_directory(output);
    return namesFolder || (inputs.size() > 1 && !output.has_extension());
}

Options ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        // From here next points past the word, so value() takes whatever follows, even a word with
        // a dash.
        const std::string& word = *next++;
        const auto value = [&]() -> const std::string& {
            return next != arguments.end() ? *next++ : throw std::runtime_error(word + " needs a value");
        };

        // An input whose name starts with a dash has to be written with a folder, as ./-a.avi.
        if (word == "-o")
            options.output = PathOf(value());
        else if (word == "--profile")
            options.profile = value();
        else if (word == "--from")
            options.from = ParseTime(value());
        else if (word == "--to")
            options.to = ParseTime(value());
        else if (word == "--title")
            options.title = ParseOrdinal(value());
        else if (word == "--track")
            options.track = ParseOrdinal(value());
        else if (word == "--help" || word == "-h")
            options.help = true;
        else if (word.starts_with('-'))
            throw std::runtime_error("there is no option " + word + "; try --help");
        else
            options.inputs.push_back(PathOf(word));
    }
    // --help works without inputs, though a malformed option before or after it still throws.
    if (!options.help)
        Check(options);
    return options;
}
