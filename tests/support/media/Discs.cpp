/*
 * Makes a DVD folder and a CD image out of generated pictures and sound. For the DVD, ffmpeg
 * renders the recordings in a temporary folder, spumux adds the subpicture to the first one, and
 * dvdauthor builds the disc from them, so each step needs the files of the one before. The CD
 * image needs no tools: its sheet, its samples and its track files are written directly.
 */
#include "support/media/Discs.h"

#include "platform/support/Text.h"
#include "support/Files.h"
#include "support/media/Tools.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Changing the folder first lets the command and its XML files name their inputs without a path.
// VIDEO_FORMAT tells the DVD tools which television standard to assume.
void RunIn(const std::wstring& folder, const std::string& command)
{
    const CommandResult result = RunCommand("cd " + Quoted(folder) + " && VIDEO_FORMAT=PAL " + command);
    EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.errors;
}

void MakeRecording(const std::wstring& path, double seconds, double markerAt, const std::string& audio)
{
    // The huge threshold keeps scene cuts from adding key frames, so that they stay 10 frames
    // apart.
    MakeClip(path, audio + " -c:v mpeg2video -q:v 3 -g 10 -sc_threshold 1000000000 -aspect 4:3 -f dvd",
             {.seconds = seconds, .size = "352x288", .sampleRate = 48000, .markerAt = markerAt});
}

} // namespace

std::wstring MakeDvd(const std::wstring& folder)
{
    using namespace test_dvd;
    const TempFolder work;
    MakeRecording(work / L"plain.mpg", 2 * kChapterSeconds, kFirstTitleMarkers[0], "-c:a ac3");
    // A marker counts from the start of its own recording: 5.4 in the title is 5.4 - 2 * 2 = 1.4
    // here, as the first recording fills two chapters.
    MakeRecording(work / L"third.mpg", kChapterSeconds, kFirstTitleMarkers[1] - 2 * kChapterSeconds, "-c:a ac3");
    // The sound is mapped twice, and the volume filter silences only the second copy.
    MakeRecording(work / L"other.mpg", kSecondTitleSeconds, kSecondTitleMarker,
                  "-map 0 -map 1 -map 1 -c:a:0 mp2 -c:a:1 ac3 -filter:a:1 volume=0");

    Ffmpeg(FormatText("-f lavfi -i color=red:s=%dx%d,format=rgba -frames:v 1 ", kSubpictureSize, kSubpictureSize) +
           Quoted(work / L"box.png"));
    WriteWholeFile(
        work / L"box.xml",
        FormatText("<subpictures><stream><spu start='%g' end='%g' image='box.png' xoffset='%d' yoffset='%d'/>"
                   "</stream></subpictures>",
                   kSubpictureStart, kSubpictureStop, kSubpictureLeft, kSubpictureTop));
    RunIn(work.Path(), "spumux box.xml < plain.mpg > first.mpg");

    WriteWholeFile(work / L"disc.xml", FormatText(R"(<dvdauthor><vmgm/>
        <titleset><titles><subpicture lang="en"/>
            <pgc><vob file="first.mpg" chapters="0,%g"/><vob file="third.mpg" chapters="0"/></pgc>
        </titles></titleset>
        <titleset><titles><pgc><vob file="other.mpg"/></pgc></titles></titleset></dvdauthor>)",
                                                  kChapterSeconds));
    RunIn(work.Path(), "dvdauthor -x disc.xml -o " + Quoted(folder));
    return folder + L"VIDEO_TS/VIDEO_TS.IFO";
}

CdImage MakeCdImage(const std::wstring& folder, const std::vector<int>& trackSectors)
{
    constexpr size_t kSectorBytes = 2352;
    constexpr int kSectorsPerSecond = 75;
    CdImage image;
    std::string sheet = "FILE \"disc.bin\" BINARY\n";
    std::string bytes;
    std::minstd_rand noise;
    for (const int sectors : trackSectors) {
        const int number = int(image.trackFiles.size()) + 1;
        const int start = int(bytes.size() / kSectorBytes);
        // The sheet wants minutes, seconds and sectors. With the default lengths track 3 starts at
        // sector 160 + 113 = 273, which is written 00:03:48.
        sheet += FormatText("  TRACK %02d AUDIO\n    INDEX 01 %02d:%02d:%02d\n", number, start / kSectorsPerSecond / 60,
                            start / kSectorsPerSecond % 60, start % kSectorsPerSecond);

        std::string& samples = image.trackSamples.emplace_back(sectors * kSectorBytes, '\0');
        // One generator runs on through all tracks, so each gets different samples, and its
        // default seed makes the same image each time.
        std::ranges::generate(samples, [&] { return char(noise() >> 8); });
        bytes += samples;
        WriteWholeFile(image.trackFiles.emplace_back(folder + Widen(FormatText("Track%02d.cda", number))), "RIFF");
    }
    WriteWholeFile(folder + L"disc.cue", sheet);
    WriteWholeFile(folder + L"disc.bin", bytes);
    return image;
}
