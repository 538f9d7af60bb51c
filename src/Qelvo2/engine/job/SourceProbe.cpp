/*
 * Finds out from a path, and from which files can be opened, whether a source is a disc and of
 * which kind. A folder is searched for the files that mark a disc, and the first one that opens
 * replaces the folder as the path to open. A path that is no folder is judged by its extension,
 * and an IFO file by its name as well.
 */
#include "Qelvo2/engine/job/SourceProbe.h"

#include "Qelvo2/propsys/PathUtilities.h"
#include "platform/support/File.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

namespace {

constexpr int kLastTitleSet = 99;

bool TryDiscFile(const std::wstring& path, REFGUID kind, ProbedSource& probed)
{
    // The temporary File lasts only for this statement, so nothing stays open. A file that exists
    // but cannot be opened counts as absent.
    if (FAILED(File().Open(path)))
        return false;
    probed.openPath = path;
    probed.kind = kind;
    return true;
}

// The folder must end with a separator, since the names are appended directly. Without
// VIDEO_TS.IFO, any title set will do: titleSet 7 looks for VTS_07_0.IFO.
bool TryDvdFolder(const std::wstring& folder, ProbedSource& probed)
{
    bool found = TryDiscFile(folder + L"VIDEO_TS.IFO", kSourceKindDVD, probed);
    for (int titleSet = 1; !found && titleSet <= kLastTitleSet; ++titleSet)
        found = TryDiscFile(folder + Widen(FormatText("VTS_%02d_0.IFO", titleSet)), kSourceKindDVD, probed);
    return found;
}

bool TryDiscFolder(const std::wstring& folder, ProbedSource& probed)
{
    // The order decides for a folder that fits several kinds: DVD-VR comes before audio CD, and
    // both before DVD.
    return TryDiscFile(folder + L"VR_MANGR.IFO", kSourceKindDVDVR, probed) ||
           TryDiscFile(folder + L"Track01.cda", kSourceKindAudioCD, probed) || TryDvdFolder(folder, probed) ||
           TryDvdFolder(folder + L"VIDEO_TS" + kPathSeparator, probed);
}

HRESULT ClassifyIfoFile(ProbedSource& probed)
{
    std::wstring name;
    RETURN_IF_FAILED(GetFileNameFromPath(name, probed.openPath, false, CaseMode::Upper));
    // The name is in upper case here, so the comparison ignores the case of the path.
    if (name == L"VR_MANGR")
        probed.kind = kSourceKindDVDVR;
    else if (name == L"VIDEO_TS" || name.starts_with(L"VTS_"))
        probed.kind = kSourceKindDVD;
    return probed.kind == GUID_NULL ? E_FAIL : S_OK;
}

} // namespace

HRESULT ProbeSourcePath(const std::wstring& path, ProbedSource& probed)
{
    probed = {.openPath = path};
    RETURN_HR_IF(E_INVALIDARG, path.empty());
    if (DirectoryExists(path.c_str()))
        RETURN_HR_IF(E_FAIL, !TryDiscFolder(WithTrailingSeparator(path), probed));

    // For a disc folder this is the extension of the file found, so an IFO file from the search is
    // classified by name again, with the same result.
    RETURN_IF_FAILED(GetFileExtension(probed.extension, probed.openPath, false, CaseMode::Lower));
    RETURN_HR_IF(S_FALSE, probed.extension.empty());
    return probed.extension == L"ifo" ? ClassifyIfoFile(probed) : S_OK;
}
