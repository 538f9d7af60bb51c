#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A new folder that goes with all that it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    /// Ends in a separator.
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(std::wstring_view name) const { return m_path + std::wstring(name); }

    /// The names directly in the folder, sorted.
    std::vector<std::wstring> List() const;

private:
    std::wstring m_path;
};

/// Also makes the folders that lead to the file.
void WriteWholeFile(const std::wstring& path, std::string_view bytes);
/// Empty when there is no such file.
std::string ReadWholeFile(const std::wstring& path);
bool FileExists(const std::wstring& path);

/// The build's bin folder, ending in a separator.
std::wstring BinFolder();
