#include "support/conversion/Conversion.h"

namespace {

const char* NameOf(SystemSplitters splitters)
{
    switch (splitters) {
    case SystemSplitters::Ours: return "the filter module's, which stand in for them on Linux";
    case SystemSplitters::Working: return "Wine's, on GStreamer's plugins";
    case SystemSplitters::Failing: return "Wine's, shown no GStreamer plugin";
    }
    return "";
}

} // namespace

// A run with the system's splitters counts only if they read, and one without them only if they read nothing: the
// files that only they read, such as a CD's tracks, are converted or left out by that.
TEST_F(Conversion, TheSystemsSplittersReadTheirKindsOfFileWhereTheRunSaysThatTheyWork)
{
    const SystemSplitters splitters = SystemSplittersOfThisRun();
    RecordProperty("splitters", NameOf(splitters));
    const struct {
        const char* name;
        CLSID clsid;
        const wchar_t* file;
        const char* encoding;
        ClipSource source;
    } kinds[] = {
        // Wine's has types for few codecs.
        {"AVI Splitter", CLSID_AviSplitter, L"clip.avi", "-c:v rawvideo -c:a pcm_s16le", {.size = "64x48"}},
        {"MPEG-1 Stream Splitter", CLSID_MPEG1Splitter, L"sound.mpa", "-c:a mp2", {.size = ""}},
        {"WAVE Parser", CLSID_WAVEParser, L"sound.wav", "", {.size = ""}},
    };
    for (const auto& [name, clsid, file, encoding, source] : kinds) {
        EXPECT_EQ(splitters != SystemSplitters::Failing, SystemSplitterReads(Clip(file, encoding, source), clsid))
            << "The " << name << " where its class ID is " << NameOf(splitters);
    }
}
