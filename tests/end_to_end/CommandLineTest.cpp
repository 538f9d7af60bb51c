#include "support/conversion/Conversion.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

struct CommandLine : Conversion {
    /// Runs zar9conv in the input folder.
    CommandResult Zar9conv(const std::string& arguments)
    {
        // Under Wine, through the loader of the tests' own width, in their prefix and environment.
        const std::string wine = sizeof(void*) == 8 ? "/usr/lib/wine/wine64 " : "/usr/lib/wine/wine ";
        const std::string program =
            kOnWindows ? wine + Quoted(BinFolder() + L"zar9conv.exe") : Quoted(BinFolder() + L"zar9conv");
        return RunCommand("cd " + Quoted(inputs.Path()) + " && " + program + " " + arguments);
    }
};

} // namespace

TEST_F(CommandLine, TakesTheProfileFromTheOutputsExtension)
{
    CommonClip({.seconds = 4, .markerAt = 2});
    const CommandResult result = Zar9conv("common.mp4 -o '\xC3\xA4 b.flv' --from 1.5 --to 0:03.5");
    ASSERT_EQ(0, result.exitCode) << result.errors;
    EXPECT_EQ("flv1", Probe(inputs / L"\u00E4 b.flv").video.at(0).Text("codec_name"));
    EXPECT_NEAR(2, VideoSeconds(inputs / L"\u00E4 b.flv"), 0.1);
    ExpectMarkerAt(0.5, inputs / L"\u00E4 b.flv");
}

TEST_F(CommandLine, SaysWhichInputsFailedAndConvertsTheRest)
{
    Clip(L"good.avi", "");
    Clip(L"good.mkv", "");
    Clip(L"silent.avi", "", {.sampleRate = 0});
    WriteWholeFile(inputs / L"text.avi", "not a film");

    const CommandResult result = Zar9conv("missing.avi text.avi silent.avi good.avi good.mkv --profile mp3 -o out");
    EXPECT_EQ(1, result.exitCode);
    EXPECT_THAT(result.errors,
                AllOf(HasSubstr("missing.avi: there is no such file"), HasSubstr("text.avi: it is no media"),
                      HasSubstr("silent.avi: converting it"), HasSubstr("good.mkv: its output")));
    EXPECT_NEAR(2, AudioSeconds(inputs / L"out/good.mp3"), 0.1);
}

TEST_F(CommandLine, RefusesWhatMakesNoSense)
{
    for (const char* arguments :
         {"", "a --from", "a --from x", "a --from 2 --to 2.5", "a --title 0", "a --loud", "a --profile none"})
        EXPECT_EQ(2, Zar9conv(arguments).exitCode) << arguments;
    EXPECT_THAT(Zar9conv("--help").output, AllOf(HasSubstr("--profile"), HasSubstr(" flac ")));
}
