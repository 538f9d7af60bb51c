/*
 * Gives tests temporary folders, whole-file reading and writing, and comparisons whose failure
 * messages stay short. FileHolds reads a file and leaves the comparison to SameBytes, which picks
 * the place to show and has Excerpt print both sides from there.
 */
#include "support/Files.h"

#include "platform/support/Module.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

/// Some bytes from `from`, with those that are not printable as escapes.
std::string Excerpt(std::string_view bytes, size_t from)
{
    // `from` may equal the size, which gives an empty excerpt, but must not exceed it, or substr
    // throws.
    constexpr size_t kLength = 96;
    std::string text = "\"";
    for (const char byte : bytes.substr(from, kLength)) {
        // Quotes and backslashes are escaped too, so an escape cannot be mistaken for text. The
        // mask below keeps a negative char to two digits: \xE9, not \xFFFFFFE9.
        if (byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\')
            text += byte;
        else
            text += FormatText("\\x%02X", byte & 0xFF);
    }
    return text + (from + kLength < bytes.size() ? "\"..." : "\"");
}

} // namespace

TempFolder::TempFolder()
{
    GUID id{};
    CoCreateGuid(&id);
    // Skips the opening brace and takes the first two groups: 8 digits, a hyphen and 4 digits.
    const fs::path path = fs::temp_directory_path() / ("zar9-" + Narrow(GuidToText(id)).substr(1, 13));
    fs::create_directory(path);
    m_path = WithTrailingSeparator(FromFilesystemPath(path));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // With the error code, a failure to delete does not throw out of the destructor.
    fs::remove_all(ToFilesystemPath(m_path), ignored);
}

std::vector<std::wstring> TempFolder::List() const
{
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(ToFilesystemPath(m_path)))
        names.push_back(FromFilesystemPath(entry.path().filename()));
    // The directory iterator promises no order.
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

testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected)
{
    constexpr size_t kMostBefore = 64;
    // The search stops at the end of the shorter side, so `at` is a valid position in both.
    const size_t at = std::ranges::mismatch(actual, expected).in1 - actual.begin();
    if (at == actual.size() && at == expected.size())
        return testing::AssertionSuccess();
    const size_t lineStart = actual.substr(0, at).rfind('\n');
    const size_t from = lineStart == actual.npos ? 0 : lineStart + 1;
    // For a difference at byte 200, a line that starts at 190 is shown from there, but one that
    // starts at 10 only from 136.
    const size_t shown = std::max(from, at > kMostBefore ? at - kMostBefore : 0);
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, first different at byte " << at << ": "
                                       << Excerpt(actual, shown) << " where " << Excerpt(expected, shown)
                                       << " was expected";
}

testing::AssertionResult FileHolds(const std::wstring& path, std::string_view expected)
{
    return SameBytes(ReadWholeFile(path), expected) << " (in " << Narrow(path) << ")";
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
