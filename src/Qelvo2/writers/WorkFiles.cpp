/*
 * Chooses a folder for temporary files and looks after the statistics file of a two-pass encoding,
 * from its unique name to its removal.
 */
#include "Qelvo2/writers/WorkFiles.h"

#include "Qelvo2/writers/UniqueText.h"
#include "platform/support/Path.h"

std::wstring DefaultWorkFolder()
{
    wchar_t folder[MAX_PATH] = {};
    // Only S_OK will do: S_FALSE means that the folder is valid but does not exist.
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return result == S_OK ? WithTrailingSeparator(folder) : kFallbackWorkFolder;
}

StatisticsFile::~StatisticsFile()
{
    // With no name the stem is empty too, and every file name starts with an empty stem.
    if (m_path.empty())
        return;
    DeleteFileW(m_path.c_str());
    try {
        DeleteCompanions();
    } catch (const std::exception&) {
        // The folder cannot be listed, so there is no telling what else is in it.
    }
}

HRESULT StatisticsFile::MakeName(const std::wstring& folder)
{
    RETURN_HR_IF(S_FALSE, !m_path.empty());
    std::wstring unique;
    RETURN_IF_FAILED(MakeUniqueText(unique));
    m_stem = L"video" + unique;

    const std::wstring name = m_stem + L".log";
    const bool fits = folder.size() + name.size() <= MAX_PATH;
    // The parts are simply joined, so the folder has to end in a separator.
    m_path = (fits ? folder : kFallbackWorkFolder) + name;
    return fits ? S_OK : S_FALSE;
}

void StatisticsFile::DeleteCompanions() const
{
    for (const auto& entry : std::filesystem::directory_iterator(ToFilesystemPath(FolderOf(m_path)))) {
        const std::wstring path = FromFilesystemPath(entry.path());
        // For the stem "video1", both "video1.log" and "video1.log.temp" match.
        if (FileNameOf(path).starts_with(m_stem))
            DeleteFileW(path.c_str());
    }
}
