// What zar9conv says of a conversion that fails: what it found out of the source, and what the installation lacks.
#include "platform/support/Module.h"
#include "support/Files.h"
#include "support/Results.h"
#include "support/conversion/Conversion.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

struct HostErrors : Conversion {
    CommandResult Zar9conv(const std::string& arguments)
    {
        const std::string wine = sizeof(void*) == 8 ? "/usr/lib/wine/wine64 " : "/usr/lib/wine/wine ";
        const std::string program =
            kOnWindows ? wine + Quoted(BinFolder() + L"zar9conv.exe") : Quoted(BinFolder() + L"zar9conv");
        return RunCommand("cd " + Quoted(inputs.Path()) + " && " + program + " " + arguments);
    }

    /// Sound in PCM, and video of four-character code that no decoder knows.
    void UndecodableVideo(const std::wstring& name)
    {
        const std::wstring path = Clip(name, "-c:v mpeg4 -vtag FMP4 -c:a pcm_s16le");
        std::string bytes = ReadWholeFile(path);
        for (size_t at = bytes.find("FMP4"); at != bytes.npos; at = bytes.find("FMP4", at))
            bytes.replace(at, 4, "QQQQ");
        WriteWholeFile(path, bytes);
    }
};

TEST_F(HostErrors, SoundAloneIsRefusedOnlyWhereTheProfileCannotHoldIt)
{
    UndecodableVideo(L"odd.avi");
    const CommandResult avi = Zar9conv("odd.avi -o out.avi");
    EXPECT_EQ(1, avi.exitCode);
    EXPECT_THAT(avi.errors, HasSubstr("odd.avi: converting it to out.avi failed: it has no video that can be decoded, "
                                      "and its profile writes no file of sound alone"));

    for (const char* output : {"out.wav", "out.mp4"}) {
        const CommandResult result = Zar9conv("odd.avi -o " + std::string(output));
        EXPECT_EQ(0, result.exitCode) << output << "\n" << result.errors;
        EXPECT_NEAR(2, AudioSeconds(inputs / Widen(output)), 0.1) << output;
    }
}

#ifdef _WIN32
// The suite runs with the filter module registered, as an installation leaves it; this test takes that back a while.
TEST_F(HostErrors, SaysThatTheFilterModuleMustBeRegisteredWhereAConversionFailsWithoutIt)
{
    Clip(L"clip.ogg", "-c:v libtheora -c:a libvorbis");
    const HMODULE module = LoadLibraryW((BinFolder() + L"ZAR9Filters.dll").c_str());
    ASSERT_OK(CallEntryPoint(module, "DllUnregisterServer"));
    const CommandResult unregistered = Zar9conv("clip.ogg -o clip.mp4");
    ASSERT_OK(CallEntryPoint(module, "DllRegisterServer"));
    EXPECT_EQ(1, unregistered.exitCode);
    EXPECT_THAT(unregistered.errors, AllOf(HasSubstr("clip.ogg: "), HasSubstr("the filter module is not registered"),
                                           HasSubstr("regsvr32 ZAR9Filters.dll")));

    const CommandResult registered = Zar9conv("clip.ogg -o clip.mp4");
    EXPECT_EQ(0, registered.exitCode) << registered.errors;
    EXPECT_THAT(registered.errors, Not(HasSubstr("regsvr32")));
}
#endif

} // namespace
