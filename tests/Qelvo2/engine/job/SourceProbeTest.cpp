/*
 * Checks how a path is judged to be a kind of source, first from the file name alone and then, for
 * a folder, from the files found in it.
 */
#include "Qelvo2/engine/job/SourceProbe.h"

#include "support/Files.h"
#include "support/Results.h"

namespace {

TEST(SourceProbe, AFileIsJudgedByItsName)
{
    // A dot in a folder name gives no extension, as in films.old/clip. Case is ignored, and the
    // extension comes back in small letters. Path and extension are filled in even on failure, as
    // for MENU.IFO.
    const std::tuple<const wchar_t*, HRESULT, const wchar_t*, GUID> cases[] = {
        {L"", E_INVALIDARG, L"", GUID_NULL},
        {L"films.old/clip", S_FALSE, L"", GUID_NULL},
        {L"clip.MPG", S_OK, L"mpg", GUID_NULL},
        {L"C:\\Movie\\VIDEO_TS\\VTS_01_0.IFO", S_OK, L"ifo", kSourceKindDVD},
        {L"/movie/video_ts.ifo", S_OK, L"ifo", kSourceKindDVD},
        {L"vr_mangr.ifo", S_OK, L"ifo", kSourceKindDVDVR},
        {L"C:\\x\\MENU.IFO", E_FAIL, L"ifo", GUID_NULL},
    };
    for (const auto& [path, result, extension, kind] : cases) {
        ProbedSource probed;
        EXPECT_HR(result, ProbeSourcePath(path, probed)) << path;
        EXPECT_TRUE(probed.openPath == path && probed.extension == extension && probed.kind == kind) << path;
    }
}

TEST(SourceProbe, AFolderIsJudgedByTheMostTellingFileInIt)
{
    const TempFolder folder;
    // The dot must not make the folder pass for a file with an extension.
    const std::wstring path = folder / L"disc.1";
    const std::wstring inner = std::wstring(L"VIDEO_TS") + kPathSeparator;
    WriteWholeFile(path + L"/readme.txt", "x");
    ProbedSource probed;
    EXPECT_HR(E_FAIL, ProbeSourcePath(path, probed));

    const std::pair<std::wstring, GUID> leastTellingFirst[] = {
        {inner + L"VTS_99_0.IFO", kSourceKindDVD}, {inner + L"VIDEO_TS.IFO", kSourceKindDVD},
        {L"VTS_02_0.IFO", kSourceKindDVD},         {L"VIDEO_TS.IFO", kSourceKindDVD},
        {L"Track01.cda", kSourceKindAudioCD},      {L"VR_MANGR.IFO", kSourceKindDVDVR},
    };
    // Files pile up in the folder, so each new one has to win over all those before it. The list
    // is thus the order of preference in reverse, with VR_MANGR.IFO strongest.
    for (const auto& [name, kind] : leastTellingFirst) {
        const std::wstring file = path + kPathSeparator + name;
        WriteWholeFile(file, "x");
        EXPECT_OK(ProbeSourcePath(path, probed));
        EXPECT_EQ(file, probed.openPath);
        EXPECT_EQ(kind, probed.kind);
    }
}

} // namespace
