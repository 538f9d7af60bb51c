#include "support/Files.h"

#include "platform/support/Module.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    GUID id{};
    CoCreateGuid(&id);
    const fs::path path = fs::temp_directory_path() / ("zar9-" + Narrow(GuidToText(id)).substr(1, 13));
    fs::create_directory(path);
    m_path = WithTrailingSeparator(FromFilesystemPath(path));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(ToFilesystemPath(m_path), ignored);
}

std::vector<std::wstring> TempFolder::List() const
{
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(ToFilesystemPath(m_path)))
        names.push_back(FromFilesystemPath(entry.path().filename()));
    std::ranges::sort(names);
    return names;
}

void WriteWholeFile(const std::wstring& path, std::string_view bytes)
{
    fs::create_directories(ToFilesystemPath(path).parent_path());
    std::ofstream(ToFilesystemPath(path), std::ios::binary) << bytes;
}

std::string ReadWholeFile(const std::wstring& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(ToFilesystemPath(path), std::ios::binary).rdbuf();
    return bytes.str();
}

bool FileExists(const std::wstring& path)
{
    return fs::exists(ToFilesystemPath(path));
}

std::wstring BinFolder()
{
    const fs::path program = ToFilesystemPath(GetModulePath(nullptr));
    return WithTrailingSeparator(FromFilesystemPath(program.parent_path().parent_path() / "bin"));
}
