// What zar9conv says of a conversion that fails: what it found out of the source, and what the installation lacks.
#include "platform/support/Module.h"
#include "platform/support/Owned.h"
#include "platform/support/Text.h"
#include "support/Files.h"
#include "support/Results.h"
#include "support/conversion/Conversion.h"

#include <gmock/gmock.h>
#include <zar9/filters/Classes.h>

#include <filesystem>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// Runs zar9conv on clips that are damaged in a chosen way and compares the reason it prints.
// Retagged does the damage by overwriting codec codes inside a finished file.
struct HostErrors : Conversion {
    CommandResult Zar9conv(const std::string& arguments)
    {
        const std::string wine = sizeof(void*) == 8 ? "/usr/lib/wine/wine64 " : "/usr/lib/wine/wine ";
        const std::string program =
            kOnWindows ? wine + Quoted(BinFolder() + L"zar9conv.exe") : Quoted(BinFolder() + L"zar9conv");
        return RunCommand("cd " + Quoted(inputs.Path()) + " && " + program + " " + arguments);
    }

    /// A clip of two seconds whose codes are replaced wherever they stand; in an AVI file, its sound's format tag too.
    void Retagged(const std::wstring& name, const std::string& encoding,
                  const std::vector<std::pair<std::string, std::string>>& swaps, uint16_t soundTag = 0)
    {
        // Works on the bytes of a finished clip. A chunk in an AVI file is a code of four bytes, a
        // size of four bytes and then the data, so the sound's tag lies 8 bytes after "strf", with
        // its low byte first. A soundTag of 0 leaves it alone.
        const std::wstring path = Clip(name, encoding);
        std::string bytes = ReadWholeFile(path);
        for (const auto& [from, to] : swaps) {
            // A code that does not occur would leave the clip intact, and the test would then
            // prove nothing.
            EXPECT_NE(bytes.npos, bytes.find(from)) << from;
            // Each pair must have equal lengths, as in FMP4 and AVS2, or the sizes and offsets
            // stored in the file would no longer fit. The search goes on from the same place, so
            // the new code must not contain the old one.
            for (size_t at = bytes.find(from); at != bytes.npos; at = bytes.find(from, at))
                bytes.replace(at, from.size(), to);
        }
        // The sound's stream header is followed by its format, which begins with the tag.
        if (const size_t format = bytes.find("strf", bytes.find("auds")); soundTag && format != bytes.npos)
            bytes.replace(format + 8, 2, {char(soundTag & 0xFF), char(soundTag >> 8)});
        WriteWholeFile(path, bytes);
    }
};

TEST_F(HostErrors, NameTheStreamThatNothingDecodes)
{
    // Video in AVS2 and sound in SMV, which FFmpeg reads but does not decode; codes that it does not know.
    Retagged(L"avs2.avi", "-c:v mpeg4 -vtag FMP4 -c:a pcm_s16le", {{"FMP4", "AVS2"}});
    // "sowt" is QuickTime's code for uncompressed little-endian sound.
    Retagged(L"smv.mov", "-c:v mjpeg -c:a pcm_s16le", {{"sowt", "ssmv"}});
    // As nothing knows this code, the messages for this clip cannot name a codec, unlike those for
    // avs2.avi.
    Retagged(L"odd.avi", "-c:v mpeg4 -vtag FMP4 -c:a pcm_s16le", {{"FMP4", "QQQQ"}});
    // Neither stream can be decoded here, so there is no sound left to fall back on as with
    // avs2.avi.
    Retagged(L"neither.avi", "-c:v mpeg4 -vtag FMP4 -c:a pcm_s16le", {{"FMP4", "AVS2"}}, 0x7777);
    Clip(L"whole.avi", "-c:v mpeg4 -vtag FMP4 -c:a pcm_s16le");
    // This clip and the next lack a stream altogether, which the program words in the same way as
    // a stream of an unknown kind.
    Clip(L"sound.wav", "", {.size = ""});
    Clip(L"video.mp4", "-c:v libx264", {.sampleRate = 0});

    const struct {
        const char* arguments;
        const char* said;    ///< Empty where the conversion succeeds and nothing is said.
        double soundSeconds; ///< 0 where it fails.
    } cases[] = {
        {"avs2.avi -o out.avi",
         "avs2.avi: converting it to out.avi failed: its video (avs2) cannot be decoded, and its profile writes no "
         "file "
         "of sound alone",
         0},
        {"avs2.avi -o out.mp4", "avs2.avi: its video (avs2) cannot be decoded, so its sound alone is converted", 2},
        {"avs2.avi -o out.wav", "", 2},
        {"smv.mov -o out.mp4", "smv.mov: converting it to out.mp4 failed: its sound (smv) cannot be decoded", 0},
        {"odd.avi -o out.avi",
         "odd.avi: converting it to out.avi failed: it has no video that can be decoded, and its profile writes no "
         "file of sound alone",
         0},
        {"odd.avi -o out.mp4", "", 2},
        {"neither.avi -o out.mp4",
         "neither.avi: converting it to out.mp4 failed: its video (avs2) cannot be decoded, and it has no sound that "
         "can be decoded",
         0},
        {"sound.wav -o out.avi",
         "sound.wav: converting it to out.avi failed: it has no video that can be decoded, and its profile writes no "
         "file of sound alone",
         0},
        {"whole.avi -o out.avi", "", 2},
        {"video.mp4 -o out.mp3",
         "video.mp4: converting it to out.mp3 failed: it has no sound that can be decoded, and its profile writes "
         "sound alone",
         0},
        {"video.mp4 -o out.wav", "video.mp4: converting it to out.wav failed: it has no sound that can be decoded", 0},
    };
    // The order of the cases matters: whole.avi must stay the last one that writes out.avi,
    // because the check after the loop reads that file.
    for (const auto& [arguments, said, soundSeconds] : cases) {
        // Takes the text from "out" to the end, so "avs2.avi -o out.mp4" gives "out.mp4". No
        // input's name may contain "out", and the output must come last.
        const std::wstring output = inputs / Widen(std::string(arguments).substr(std::string(arguments).find("out")));
        std::error_code absent;
        // Removes what an earlier case wrote, so that it cannot pass for this case's output. The
        // error code is ignored, because the file is often not there.
        std::filesystem::remove(output, absent);
        const CommandResult result = Zar9conv(arguments);
        EXPECT_EQ(soundSeconds > 0 ? 0 : 1, result.exitCode) << arguments << "\n" << result.errors;
        // Where nothing is to be said, the word "decoded" must not occur, as each of the messages
        // above contains it.
        const testing::Matcher<std::string> expected =
            *said ? testing::Matcher<std::string>(HasSubstr(said)) : Not(HasSubstr("decoded"));
        EXPECT_THAT(result.errors, expected) << arguments;
        if (soundSeconds > 0) {
            EXPECT_NEAR(soundSeconds, AudioSeconds(output), 0.1) << arguments;
        }
    }
    // The loop measures sound only; this shows that the picture came through as well.
    EXPECT_NEAR(2, VideoSeconds(inputs / L"out.avi"), 0.1) << "The whole file's video";
}

TEST_F(HostErrors, SayWhichCauseOfARefusalHolds)
{
    // Half a second, below the shortest length that can be converted.
    Ffmpeg("-f lavfi -i sine=d=0.5 " + Quoted(inputs / L"short.wav"));
    // With 3 seconds, a start at 2.5 leaves 0.5 s. An end at 9 lies past the end of the clip and
    // is cut to 3, so the message gives the same 0.50 s. For short.wav the whole file is too short
    // already, so the message does not blame the range even with --from.
    Clip(L"clip.avi", "-c:v mpeg4 -c:a pcm_s16le", {.seconds = 3});
    WriteWholeFile(inputs / L"text.avi", std::string(4096, 'x'));
    const struct {
        const char* arguments;
        const char* said;
    } cases[] = {
        {"short.wav -o out.wav", "short.wav: it lasts 0.50 s, less than the second that a conversion takes ("},
        {"short.wav --from 0.2 -o out.wav", "short.wav: it lasts 0.50 s, less than the second that a conversion takes"},
        {"clip.avi --from 2.5 -o out.avi", "clip.avi: it lasts 3.00 s, so the range asked for holds 0.50 s of it, "
                                           "less than the second that a conversion takes ("},
        {"clip.avi --from 2.5 --to 9 -o out.avi", "clip.avi: it lasts 3.00 s, so the range asked for holds 0.50 s"},
        {"text.avi -o out.avi", "text.avi: it is no media that can be read ("},
        {"text.avi --from 2 -o out.avi", "text.avi: it is no media that can be read ("},
    };
    for (const auto& [arguments, said] : cases) {
        const CommandResult result = Zar9conv(arguments);
        EXPECT_EQ(1, result.exitCode) << arguments;
        EXPECT_THAT(result.errors, HasSubstr(said)) << arguments;
        // Without --from no range was asked for, and the message must not speak of one.
        if (std::string_view(arguments).find("--from") == std::string_view::npos) {
            EXPECT_THAT(result.errors, Not(HasSubstr("range"))) << arguments;
        }
    }
}

#ifdef _WIN32
/// Points the general splitter's registration at a file that is not there, as a module that has moved leaves it.
void RegisterTheSplitterAtAMissingFile(HMODULE module)
{
    // Registers in full first, so that the key exists and only the path to the module is wrong.
    ASSERT_OK(CallEntryPoint(module, "DllRegisterServer"));
    const std::wstring name = L"CLSID\\" + GuidToText(CLSID_ZAR9GeneralSplitter) + L"\\InprocServer32";
    const std::wstring path = L"C:\\moved\\ZAR9Filters.dll";
    OwnedKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_SET_VALUE, key.Put()));
    // A null name sets the key's default value, from which COM reads the module's path. The size
    // is in bytes and includes the closing null: 24 characters make (24 + 1) * 2 = 50 bytes.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                            DWORD((path.size() + 1) * sizeof(wchar_t))));
}

// The suite runs with the filter module registered, as an installation leaves it; this test takes that back a while.
TEST_F(HostErrors, SayHowTheFilterModuleMustBeRegisteredWhereAConversionFailsWithoutIt)
{
    Clip(L"clip.ogg", "-c:v libtheora -c:a libvorbis");
    // Loaded into the test itself so that its registration functions can be called directly, as
    // regsvr32 does.
    const HMODULE module = LoadLibraryW((BinFolder() + L"ZAR9Filters.dll").c_str());
    // Each `spoil` brings the registration into one broken state; the lambda captures nothing, so
    // it converts to a plain function pointer.
    const struct {
        const char* name;
        void (*spoil)(HMODULE);
        const char* said;
    } cases[] = {
        {"unregistered", [](HMODULE m) { ASSERT_OK(CallEntryPoint(m, "DllUnregisterServer")); },
         "the filter module is not registered"},
        {"moved", RegisterTheSplitterAtAMissingFile, "the filter module's registration names a file that is missing"},
    };
    for (const auto& [name, spoil, said] : cases) {
        spoil(module);
        const CommandResult failed = Zar9conv("clip.ogg -o clip.mp4");
        // Restores the registration before any result is judged, since it is shared by the whole
        // system and other tests need it. It also gives the next case an intact start.
        ASSERT_OK(CallEntryPoint(module, "DllRegisterServer"));
        EXPECT_EQ(1, failed.exitCode) << name;
        EXPECT_THAT(failed.errors,
                    AllOf(HasSubstr("clip.ogg: "), HasSubstr(said), HasSubstr("regsvr32 ZAR9Filters.dll")))
            << name;
    }

    // The same command with the registration in place: it must succeed, which ties the failures
    // above to the registration and not to the clip.
    const CommandResult registered = Zar9conv("clip.ogg -o clip.mp4");
    EXPECT_EQ(0, registered.exitCode) << registered.errors;
    EXPECT_THAT(registered.errors, Not(HasSubstr("regsvr32")));
}
#endif

} // namespace
