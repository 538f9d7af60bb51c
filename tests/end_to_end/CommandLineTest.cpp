/*
 * Runs the zar9conv program through a shell, as a user does, and judges it by its exit code, its
 * printed text and the media files it leaves. The fixture builds a command line, runs it inside
 * the folder that holds the test's clips, and returns the result; the tests then probe the files.
 * Across the tests the exit code is 0 for success, 1 where an input could not be converted, 2
 * where the command line is refused, and 130 where a signal stopped the run.
 */
#include "support/conversion/Conversion.h"
#include "support/media/Discs.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

struct CommandLine : Conversion {
    // Gives the start of a shell command: the program's path is quoted already, so callers only
    // append a space and their arguments.
    std::string Program() const
    {
        // Under Wine, through the loader of the tests' own width, in their prefix and environment.
        const std::string wine = sizeof(void*) == 8 ? "/usr/lib/wine/wine64 " : "/usr/lib/wine/wine ";
        return kOnWindows ? wine + Quoted(BinFolder() + L"zar9conv.exe") : Quoted(BinFolder() + L"zar9conv");
    }

    /// Runs zar9conv in the input folder.
    CommandResult Zar9conv(const std::string& arguments) { return InInputs(Program() + " " + arguments); }

    /// Runs a shell command in the input folder.
    CommandResult InInputs(const std::string& command)
    {
        // The `&&` keeps the command from running in some other folder when the change of folder
        // fails.
        return RunCommand("cd " + Quoted(inputs.Path()) + " && " + command);
    }

    /// The output that zar9conv names on its line "input -> output", in the input folder.
    std::wstring OutputOf(const CommandResult& result)
    {
        // Without an arrow, find gives npos, and npos + 4 wraps round to 3; a real match gives at
        // least 4, which is what the test for `start < 4` relies on. For "clip.avi -> a.mpg" the
        // arrow is at 8, so the name starts at 12.
        const size_t start = result.output.find(" -> ") + 4;
        // The name ends at a carriage return as well as at a line feed, so that a Windows line end
        // does not become part of it.
        const std::string name = result.output.substr(start, result.output.find_first_of("\r\n", start) - start);
        return start < 4 ? L"" : inputs / Widen(name);
    }

    /// Converts the noisy clip in the background, and sends the signals once the converter writes.
    CommandResult SignalWhileConverting(const std::string& signals)
    {
        // Looks up to 400 times, 0.05 s apart, for the converter's work file, so about 20 seconds
        // at most; after that the signals are sent all the same.
        const std::string waitForWriting =
            "for i in $(seq 400); do ls ./~*.tmp >/dev/null 2>&1 && break; sleep 0.05; done; ";
        // The braces matter: in `cd folder && program & ...` the `&` would put the `cd` in the
        // background too, and the loop would look for the work file in the wrong folder. `$!` is
        // the converter's process, and `wait $!` hands its exit status on as that of the whole
        // command. The text in `signals` must end with a semicolon, as `wait` follows it directly.
        return InInputs("{ " + Program() + " noisy.mkv -o noisy.mp4 & " + waitForWriting + signals + " wait $!; }");
    }

    bool LeavesNoWorkFile() const
    {
        // Looks at the input folder itself, not at folders below it, so it suits conversions whose
        // output lies beside their input.
        for (const auto& entry : std::filesystem::directory_iterator(inputs.Path()))
            if (entry.path().extension() == ".tmp")
                return false;
        return true;
    }
};

} // namespace

TEST_F(CommandLine, TakesTheProfileFromTheOutputsExtension)
{
    CommonClip({.seconds = 4, .markerAt = 2});
    // The name holds a space and a letter outside ASCII, written as UTF-8. Both notations of time
    // are used: 1.5 to 0:03.5 leaves 2 seconds, and the marker at 2 s moves to 2 - 1.5 = 0.5 s.
    const CommandResult result = Zar9conv("common.mp4 -o '\xC3\xA4 b.flv' --from 1.5 --to 0:03.5");
    ASSERT_EQ(0, result.exitCode) << result.errors;
    EXPECT_EQ("flv1", Probe(inputs / L"\u00E4 b.flv").video.at(0).Text("codec_name"));
    EXPECT_NEAR(2, VideoSeconds(inputs / L"\u00E4 b.flv"), 0.1);
    ExpectMarkerAt(0.5, inputs / L"\u00E4 b.flv");
}

TEST_F(CommandLine, EveryExtensionThatAnExampleWritesChoosesAnExample)
{
    // Several examples write .mpg; the MPEG-2 program stream is the one that it chooses.
    const CommandResult help = Zar9conv("--help");
    EXPECT_THAT(help.output, AllOf(HasSubstr(".mpg .mpeg  mpeg2"), HasSubstr(".ts         ts")));
    // Ties the help text to the profiles as installed: a new profile whose extension the help does
    // not list fails here.
    for (const auto& example : std::filesystem::directory_iterator(BinFolder() + L"profiles")) {
        const std::string profile = ReadWholeFile(example.path().wstring());
        const size_t element = profile.find("<sFileExt ");
        const size_t value = profile.find(" value=\"", element) + 8;
        // The value must start before the tag's closing bracket; otherwise it would have been read
        // from a later element.
        ASSERT_TRUE(element != std::string::npos && value > element && value < profile.find('>', element))
            << example.path();
        std::string name = "." + profile.substr(value, profile.find('"', value) - value);
        // The lambda takes an unsigned char because tolower is undefined for negative values,
        // which a plain char may have.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        // The line break and two spaces demand that the extension begins a line of the list, not
        // merely that it occurs somewhere in the help.
        EXPECT_THAT(help.output, HasSubstr("\n  " + name)) << example.path();
    }

    Clip(L"clip.avi", "-c:v mpeg4 -c:a mp3");
    const struct {
        const char* output;
        const char* format;
        const char* video;
    } cases[] = {{"a.mpg", "mpeg", "mpeg2video"},
                 {"b.mpeg", "mpeg", "mpeg2video"},
                 {"c.ts", "mpegts", "mpeg2video"},
                 {"d.MP4", "mov,mp4,m4a,3gp,3g2,mj2", "h264"}};
    // "d.MP4" shows that the case of the extension does not matter. Container and codec are both
    // compared, since .mpg and .ts share the codec mpeg2video and differ only in the container.
    for (const auto& [output, format, video] : cases) {
        const CommandResult result = Zar9conv("clip.avi -o " + std::string(output));
        ASSERT_EQ(0, result.exitCode) << output << "\n" << result.errors;
        // The path comes from the line that the program printed, so a wrong name on that line
        // fails the test too.
        const ProbeReport report = Probe(OutputOf(result));
        EXPECT_EQ(format, report.format.Text("format_name")) << output;
        EXPECT_EQ(video, report.video.at(0).Text("codec_name")) << output;
    }
}

TEST_F(CommandLine, ConvertsSoundAloneIntoContainersThatHoldPictures)
{
    // The empty size makes a clip without a picture.
    Clip(L"talk.wav", "", {.size = ""});
    for (const char* output : {"talk.mp4", "talk.3gp", "talk.flv", "talk.ts"}) {
        const CommandResult result = Zar9conv("talk.wav -o " + std::string(output));
        ASSERT_EQ(0, result.exitCode) << output << "\n" << result.errors;
        const ProbeReport report = Probe(OutputOf(result));
        EXPECT_TRUE(report.video.empty()) << output;
        EXPECT_NEAR(2, AudioSeconds(OutputOf(result)), 0.1) << output;
    }

    // AVI and Windows Media files need a picture.
    const CommandResult result = Zar9conv("talk.wav -o talk.avi");
    EXPECT_EQ(1, result.exitCode);
    // 0x80070057 is E_INVALIDARG; the message carries the reason in words and the code behind it.
    EXPECT_THAT(result.errors, AllOf(HasSubstr("talk.wav: converting it to talk.avi failed: it has no video"),
                                     HasSubstr("(0x80070057)")));
}

TEST_F(CommandLine, SaysWhichInputsFailedAndConvertsTheRest)
{
    Clip(L"good.avi", "");
    Clip(L"good.mkv", "");
    // A sample rate of 0 makes a clip without sound, which an mp3 profile cannot use.
    Clip(L"silent.avi", "", {.sampleRate = 0});
    WriteWholeFile(inputs / L"text.avi", "not a film");

    // Of the five inputs only good.avi succeeds. good.avi and good.mkv would both become
    // out/good.mp3, and the earlier one keeps the name. One success does not turn the exit code to
    // 0.
    const CommandResult result = Zar9conv("missing.avi text.avi silent.avi good.avi good.mkv --profile mp3 -o out");
    EXPECT_EQ(1, result.exitCode);
    EXPECT_THAT(result.errors,
                AllOf(HasSubstr("missing.avi: there is no such file"), HasSubstr("text.avi: it is no media"),
                      HasSubstr("silent.avi: converting it"), HasSubstr("good.mkv: its output"),
                      HasSubstr("would replace that of an earlier input")));
    EXPECT_NEAR(2, AudioSeconds(inputs / L"out/good.mp3"), 0.1);

    // A folder that does not exist is not made for one output.
    const CommandResult missing = Zar9conv("good.avi -o missing/good.mp4");
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_THAT(missing.errors, HasSubstr("good.avi: there is no folder missing for its output (0x"));
}

TEST_F(CommandLine, OutputsOfSeveralInputsGoIntoAFolderThatIsNamedAsOne)
{
    Clip(L"a.mp4", "");
    Clip(L"b.avi", "");
    // With two inputs a name such as both.avi could mean a file or a folder, so the command line
    // is refused, with code 2, before anything is written.
    const CommandResult file = Zar9conv("a.mp4 b.avi -o both.avi");
    EXPECT_EQ(2, file.exitCode);
    EXPECT_THAT(file.errors, HasSubstr("end it with a separator"));
    EXPECT_FALSE(std::filesystem::exists(inputs / L"both.avi"));

    // The separator at the end makes both.avi a folder. Neither a profile nor an output extension
    // is given here, and b.avi becomes an mp4 file.
    ASSERT_EQ(0, Zar9conv("a.mp4 b.avi -o both.avi/").exitCode);
    EXPECT_NEAR(2, VideoSeconds(inputs / L"both.avi/b.mp4"), 0.1);

    // In its own folder an input would be replaced by its output.
    const CommandResult replacing = Zar9conv("a.mp4");
    EXPECT_EQ(1, replacing.exitCode);
    EXPECT_THAT(replacing.errors, AllOf(HasSubstr("would replace an input"), HasSubstr("-o")));
}

TEST_F(CommandLine, TitlesAndTracksAreForDiscsAlone)
{
    Clip(L"clip.avi", "");
    for (const char* option : {"--title", "--track"}) {
        // The exit code is 1, not 2: the option itself is well formed, but does not suit this
        // input.
        const CommandResult result = Zar9conv("clip.avi -o clip.mp4 " + std::string(option) + " 1");
        EXPECT_EQ(1, result.exitCode) << option;
        EXPECT_THAT(result.errors, HasSubstr("clip.avi: " + std::string(option) + " takes")) << option;
    }

    MakeDvd(inputs / L"disc/");
    // The command line counts titles and tracks from 1, whereas the job's titleOrTrack counts from
    // 0; title 2 is therefore the disc's second title, and track 2 is trackSamples[1].
    const CommandResult result = Zar9conv("disc --title 2 -o title.avi");
    ASSERT_EQ(0, result.exitCode) << result.errors;
    EXPECT_NEAR(test_dvd::kSecondTitleSeconds, VideoSeconds(inputs / L"title.avi"), 0.1);

    // The skip comes after the title checks, so those still count on a system whose splitters
    // fail.
    if (SystemSplittersOfThisRun() == SystemSplitters::Failing)
        GTEST_SKIP() << "Titles were converted; tracks are not: the CD source hands its track to the system's WAVE "
                        "Parser, and "
                     << kSplittersFail;
    std::filesystem::create_directories(inputs / L"cd");
    const CdImage image = MakeCdImage(inputs / L"cd/");
    const CommandResult track = Zar9conv("cd --track 2 -o track.wav");
    ASSERT_EQ(0, track.exitCode) << track.errors;
    EXPECT_TRUE(Samples(inputs / L"track.wav") == image.trackSamples[1]);
}

TEST_F(CommandLine, RefusesWhatMakesNoSense)
{
    // There is no file called "a", yet the code is 2 and not 1: arguments are judged before an
    // input is looked for. The range from 2 to 2.5 is well formed but lasts only half a second,
    // and title 0 lies below the first number.
    for (const char* arguments : {"", "a --from", "a --from x", "a --from 2 --to 2.5", "a --title 0", "a --loud",
                                  "a --profile none", "a -o a.mkv"})
        EXPECT_EQ(2, Zar9conv(arguments).exitCode) << arguments;
    EXPECT_THAT(Zar9conv("--help").output, AllOf(HasSubstr("--profile"), HasSubstr(" flac ")));
}

#ifndef _WIN32
TEST_F(CommandLine, TerminationAndHangUpStopAsCtrlCDoesAndASecondSignalQuits)
{
    NoisyClip(20);
    for (const char* signal : {"TERM", "HUP"}) {
        const CommandResult result = SignalWhileConverting("kill -" + std::string(signal) + " $!;");
        // 130 is 128 + 2, the status that shells give for an end by Ctrl+C (SIGINT); here the
        // program returns it for the other signals too.
        EXPECT_EQ(130, result.exitCode) << signal << "\n" << result.errors;
        EXPECT_THAT(result.output, HasSubstr("(stopped)")) << signal;
        EXPECT_TRUE(LeavesNoWorkFile()) << signal;
    }

    // The shell reports a program that a signal ended as 128 and the signal's number.
    const int status = SignalWhileConverting("kill -TERM $!; kill -HUP $!;").exitCode;
    // Either signal may be the one that ends the process, as the order in which two pending
    // signals arrive is not fixed: 128 + 15 = 143 for TERM, 128 + 1 = 129 for HUP.
    EXPECT_TRUE(status == 128 + SIGTERM || status == 128 + SIGHUP) << status;
}

TEST_F(CommandLine, ProgressShowsASizeOnlyWhereTheWriterCountsBytes)
{
    // Ten minutes, which no machine converts before the first progress report; each conversion is stopped once the
    // bar shows what it waits for. The bar is drawn on a terminal, which `script` gives.
    const std::wstring noisy = NoisyClip(20);
    // Looping 29 times plays the 20 seconds 30 times in all, which makes 600 seconds; copying the
    // streams avoids encoding them again.
    Ffmpeg("-stream_loop 29 -i " + Quoted(noisy) + " -c copy " + Quoted(inputs / L"long.mkv"));
    // `exec` replaces the shell but keeps its process number, so the number in the file "pid" is
    // the converter's own. `$!` would name `script` instead.
    WriteWholeFile(inputs / L"convert.sh", "echo $$ >pid\nexec " + Program() + " long.mkv -o \"$1\"\n");
    const auto progress = [&](const char* output, const char* shown) {
        // The old "bar" is removed first, or the text of the previous call would end the waiting
        // at once. The loop gives up after 1200 times 0.05 s, about a minute, and `wait` lets the
        // drawing finish before it is read.
        return InInputs(FormatText("rm -f pid bar; script -qefc 'sh convert.sh %s' bar >/dev/null & "
                                   "for i in $(seq 1200); do grep -qE '%s' bar 2>/dev/null && break; sleep 0.05; done; "
                                   "kill -TERM $(cat pid); wait; cat bar",
                                   output, shown))
            .output;
    };
    // A share done, past 0%.
    const std::string mp4 = progress("long.mp4", "[1-9][0-9]?%");
    EXPECT_THAT(mp4, testing::ContainsRegex("[1-9][0-9]?%")) << "No progress was reported";
    EXPECT_THAT(mp4, Not(HasSubstr(" MB")));
    EXPECT_THAT(progress("long.mpg", " MB"), HasSubstr(" MB"));
}
#endif
