#pragma once

#include <gtest/gtest.h>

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

/// Whether the bytes are the same. Where not, it says where they first differ and shows a little of each side there,
/// from the start of the line if that is near, rather than all of them: a file of media would fill the log.
testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected);
/// SameBytes of what the file holds.
testing::AssertionResult FileHolds(const std::wstring& path, std::string_view expected);

/// The build's bin folder, ending in a separator.
std::wstring BinFolder();
