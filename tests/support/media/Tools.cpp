/*
 * Makes and measures media files by running ffmpeg and ffprobe in the shell and reading numbers
 * out of what they print. RunCommand captures both output streams, and RunTool adds the
 * expectation that the command succeeds. MakeClip puts a white flash and a beep at the same
 * moment, which FlashTime and BeepTime find again through FirstTimeAbove.
 */
#include "support/media/Tools.h"

#include "platform/support/Text.h"
#include "support/Files.h"
#include "support/media/Shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

constexpr double kMarkerSeconds = 0.2;

CommandResult RunTool(const std::string& command)
{
    CommandResult result = RunCommand(command);
    EXPECT_EQ(0, result.exitCode) << command << "\n" << result.errors;
    return result;
}

/// The number after the last `label` in the text.
double NumberAfter(const std::string& text, const std::string& label)
{
    const size_t position = text.rfind(label);
    return position == text.npos ? NAN : std::strtod(text.c_str() + position + label.size(), nullptr);
}

/// The time of the first frame that leaves `filters` with the statistic `key` above `threshold`, else NaN.
/// `timeLabel` stands before that time in the frame's report.
double FirstTimeAbove(const std::wstring& path, const std::string& filters, const std::string& key, double threshold,
                      const char* timeLabel)
{
    // Without -copyts ffmpeg takes the first stream that it decodes for the origin in some containers.
    std::istringstream lines(Ffmpeg("-copyts -i " + Quoted(path) + " " + filters + "metadata=print:file=-:key=" + key +
                                    " -f null /dev/null"));
    // Times are counted from the file's start: a flash at 2.4 in a file that starts at 1.4 is
    // reported as 1. A file without a usable start_time gives NaN, which counts as 0.
    const double origin = Probe(path).format.Number("start_time");
    // The metadata filter prints two lines for a frame that has the key: one with its pts_time,
    // then key=value. Reading them in pairs keeps each value with its time.
    for (std::string frame, value; std::getline(lines, frame) && std::getline(lines, value);)
        if (NumberAfter(value, "=") > threshold)
            return NumberAfter(frame + " " + value, timeLabel) - (std::isnan(origin) ? 0 : origin);
    return NAN;
}

ProbeSection& NewSection(ProbeReport& report, const std::string& name, const std::string& codecType)
{
    if (name == "[/FORMAT]")
        return report.format;
    if (name == "[/CHAPTER]")
        return report.chapters.emplace_back();
    return (codecType == "video"   ? report.video
            : codecType == "audio" ? report.audio
                                   : report.otherStreams)
        .emplace_back();
}

} // namespace

CommandResult RunCommand(const std::string& command)
{
    const TempFolder folder;
    // The parentheses make the redirections cover all of a compound command such as "cd folder &&
    // tool". The empty input keeps a tool from waiting for keys.
    const std::string redirected =
        "(" + command + ") </dev/null >" + Quoted(folder / L"output") + " 2>" + Quoted(folder / L"errors");
    // Braces evaluate their parts from left to right, so the command has ended before its files
    // are read.
    return {RunShell(redirected), ReadWholeFile(folder / L"output"), ReadWholeFile(folder / L"errors")};
}

std::string Quoted(const std::wstring& path)
{
    // Nothing is special to the shell within single quotes but the quote itself, which has to
    // close the word, stand escaped and open it again: it's becomes 'it'\''s'.
    std::string word = "'";
    for (const char character : ShellPath(path))
        word += character == '\'' ? "'\\''" : std::string(1, character);
    return word + "'";
}

std::string Ffmpeg(const std::string& arguments)
{
    return RunTool("ffmpeg -v error -nostdin -y " + arguments).output;
}

std::wstring MakeClip(const std::wstring& path, const std::string& encoding, const ClipSource& source)
{
    // The expression is 1 during the marker and 0 otherwise, so it serves both to enable the white
    // box and as a factor of the tone. A marker at 1 gives gte(t,1)*lt(t,1.2).
    const std::string during = FormatText("gte(t,%g)*lt(t,%g)", source.markerAt, source.markerAt + kMarkerSeconds);
    std::string inputs;
    // The picture is input 0 and the sound input 1, which an `encoding` with -map options relies
    // on. An empty size or a sample rate of 0 leaves that input out, and the other is then input
    // 0.
    if (!source.size.empty())
        inputs += FormatText("-f lavfi -i \"testsrc2=s=%s:r=%s:d=%g,drawbox=c=white:t=fill:enable='%s'\" ",
                             source.size.c_str(), source.frameRate.c_str(), source.seconds, during.c_str());
    if (source.sampleRate > 0)
        inputs += FormatText("-f lavfi -i \"aevalsrc='0.5*sin(2*PI*1000*t)*%s':s=%d:c=%dc,atrim=0:%g\" ",
                             during.c_str(), source.sampleRate, source.channels, source.seconds);
    Ffmpeg(inputs + encoding + " " + Quoted(path));
    return path;
}

std::string ProbeSection::Text(const std::string& key) const
{
    return contains(key) ? at(key) : "";
}

double ProbeSection::Number(const std::string& key) const
{
    const std::string text = Text(key);
    char* rest = nullptr;
    const double number = std::strtod(text.c_str(), &rest);
    if (rest == text.c_str())
        return NAN;
    // Ratios are divided out: 30000/1001 gives about 29.97 and 4:3 about 1.33. Text that does not
    // begin with a number, such as N/A, has already returned NaN.
    return *rest == '/' || *rest == ':' ? number / std::strtod(rest + 1, nullptr) : number;
}

ProbeReport Probe(const std::wstring& path)
{
    std::istringstream lines(
        RunTool("ffprobe -v error -count_packets -show_format -show_streams -show_chapters " + Quoted(path)).output);
    ProbeReport report;
    ProbeSection section;
    for (std::string line; std::getline(lines, line);) {
        // Opening lines such as [STREAM] match neither branch. At a closing line the filled
        // section is swapped with the new, empty one in the report, which leaves `section` empty
        // for what follows.
        if (const size_t equals = line.find('='); equals != line.npos)
            section.emplace(line.substr(0, equals), line.substr(equals + 1));
        else if (line == "[/STREAM]" || line == "[/FORMAT]" || line == "[/CHAPTER]")
            std::swap(NewSection(report, line, section.Text("codec_type")), section);
    }
    return report;
}

std::string DecodeErrors(const std::wstring& path)
{
    // The question marks make each kind of stream optional, so that a file with sound only is no
    // error.
    return RunTool("ffmpeg -v error -nostdin -i " + Quoted(path) + " -map 0:v? -map 0:a? -f null -").errors;
}

double Psnr(const std::wstring& path, const std::wstring& reference, const std::string& referenceFilter)
{
    // Frames are paired by number, since containers round their times differently.
    const std::string numbered = "format=yuv420p,settb=1/25,setpts=N";
    // ffmpeg prints the PSNR summary among its informational messages on the error stream, so this
    // command must not lower the log level as the others do. Identical pictures give infinity.
    return NumberAfter(RunTool("ffmpeg -nostdin -i " + Quoted(path) + " -i " + Quoted(reference) + " -lavfi \"[0:v]" +
                               numbered + "[a];[1:v]" + referenceFilter + "," + numbered +
                               "[b];[a][b]psnr=shortest=1\" -an -f null -")
                           .errors,
                       "average:");
}

// YLOW is the brightness below which a tenth of the pixels lie, so it passes 215 only when nearly
// all of the crop is white.
double FlashTime(const std::wstring& path)
{
    // Only the middle counts, which no resize mode fills with a border.
    return FirstTimeAbove(path, "-an -vf crop=iw/3:ih/3,format=yuv420p,signalstats,", "lavfi.signalstats.YLOW", 215,
                          "pts_time:");
}

double BeepTime(const std::wstring& path)
{
    // The beep starts where a silence ends, and that time is the value itself, hence the label "="
    // and a threshold that any time passes. The trailing "a" turns the appended "metadata" into
    // the audio filter ametadata. A beep without silence before it is not found.
    return FirstTimeAbove(path, "-vn -af aformat=flt:channel_layouts=mono,silencedetect=n=-16dB:d=0.02,a",
                          "lavfi.silence_end", -1, "=");
}
