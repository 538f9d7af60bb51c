/*
 * Tests file access, path handling and text conversion against temporary files, this program's own
 * path and literal strings. The tests share no state; those that need a file on disk write it into
 * a TempFolder of their own. Many checks concern failures, and what a failed call leaves in its
 * outputs, in the open file or on disk.
 */
#include "Qelvo2/propsys/Conversions.h"
#include "Qelvo2/propsys/PathUtilities.h"
#include "Qelvo2/propsys/QVBFile.h"
#include "support/Files.h"
#include "support/Results.h"

namespace {

TEST(QVBFile, OnlyTheWideOpenEmptiesAFile)
{
    const TempFolder folder;
    const std::wstring path = folder / L"file";
    WriteWholeFile(path, "123456");
    CQVBFile file;

    // The narrow open keeps what is there, so two bytes written at the start turn "123456" into
    // "ab3456".
    ASSERT_OK(file.Open(Narrow(path, CP_ACP).c_str(), GENERIC_WRITE));
    EXPECT_EQ(file.Write("ab", 2), 2);
    EXPECT_OK(file.Close());
    EXPECT_TRUE(FileHolds(path, "ab3456"));

    ASSERT_OK(file.OpenW(path.c_str(), GENERIC_WRITE));
    EXPECT_EQ(file.GetPathW(), path);
    // Start at 1, so that the sum of 0 below proves the failing call cleared them.
    int64_t total = 1, available = 1;
    EXPECT_HR(E_FAIL, file.Length(&total, &available));
    EXPECT_EQ(total + available, 0);
    EXPECT_EQ(file.Write("cd", 2), 2);

    // Asking for both accesses is refused, and the file opened before is closed as well, so the
    // write below returns -1. The contents stay "cd".
    EXPECT_HR(E_FAIL, file.OpenW(path.c_str(), GENERIC_READ | GENERIC_WRITE));
    EXPECT_EQ(file.Write("ef", 2), -1);
    EXPECT_EQ(file.GetSize64(), -1);
    EXPECT_TRUE(FileHolds(path, "cd"));
}

TEST(QVBFile, ReadsAtPositions)
{
    const TempFolder folder;
    const std::wstring path = folder / L"file";
    CQVBFile file;
    // Opening for reading doesn't create a missing file.
    EXPECT_HR(E_FAIL, file.OpenW(path.c_str(), GENERIC_READ));
    WriteWholeFile(path, std::string(4096, '.') + "xyz");
    ASSERT_OK(file.OpenW(path.c_str(), GENERIC_READ));
    EXPECT_EQ(file.GetSectorCount(), 2);

    BYTE bytes[2] = {};
    DWORD read = 0;
    // Reads "xy" and leaves the position at 4098. The next read asks for two bytes but finds one,
    // which gives S_FALSE and a count of 1.
    EXPECT_OK(file.ReadAt(4096, 2, bytes, &read));
    EXPECT_HR(S_FALSE, file.Read(2, bytes, &read));
    EXPECT_EQ(std::string(bytes, bytes + read), "z");
    EXPECT_HR(E_INVALIDARG, file.ReadAt(-1, 2, bytes, &read));
    // The file has 4096 + 3 = 4099 bytes, and two back from the end is 4097.
    EXPECT_EQ(file.Seek32(-2, FILE_END), 4097);
    // The low half counts as unsigned: 0x80000000 below a high half of 1 gives 0x1'8000'0000.
    // Seeking past the end is allowed, and reading there returns 0 bytes, not an error.
    EXPECT_EQ(file.Seek(INT32_MIN, 1, FILE_BEGIN), 0x1'8000'0000);
    EXPECT_EQ(file.Read(bytes, 2), 0);
}

TEST(PathUtilities, OnlyTheLastElementHasAnExtension)
{
    const struct {
        const wchar_t* path;
        std::wstring extension, stem, asAvi;
    } kCases[] = {
        {L"C:\\a\\b.c.MPG", L"mpg", L"b.c", L"C:\\a\\b.c.avi"},
        {L"C:\\my.dir\\movie", L"", L"movie", L"C:\\my.dir\\movie.avi"},
        {L"../my.dir/movie", L"", L"movie", L"../my.dir/movie.avi"},
        {L"movie.", L"", L"movie", L"movie.avi"},
    };
    for (const auto& [path, extension, stem, asAvi] : kCases) {
        // Starts with old text to show that a missing extension empties the result.
        std::wstring text = L"old";
        EXPECT_HR(extension.empty() ? S_FALSE : S_OK, GetFileExtension(text, path, false, CaseMode::Lower));
        EXPECT_EQ(text, extension);
        text = path;
        // Source and result are the same string, so the function must not clear its result before
        // it has read the path.
        EXPECT_OK(GetFileNameFromPath(text, text, false));
        EXPECT_EQ(text, stem);
        // The new extension may come with or without its dot; neither form may double it.
        for (const wchar_t* avi : {L"avi", L".avi"}) {
            EXPECT_OK(ChangeFileExtension(text = path, avi));
            EXPECT_EQ(text, asAvi);
        }
    }

    std::wstring text;
    EXPECT_HR(E_INVALIDARG, ChangeFileExtension(text, L"avi"));
    EXPECT_HR(E_INVALIDARG, GetFileExtension(text, L"", true));
    // A path that ends in a separator has no file name.
    EXPECT_HR(E_FAIL, GetFileNameFromPath(text, L"a/", true));
    // An empty extension removes the old one along with its dot, and reports that with S_FALSE.
    EXPECT_HR(S_FALSE, ChangeFileExtension(text = L"a.b", L""));
    EXPECT_EQ(text, L"a");
}

TEST(PathUtilities, FindThisProgram)
{
    std::wstring path, name, folder, programFolder;
    ASSERT_OK(GetModuleFilePath(path, CaseMode::Keep, true));
    ASSERT_OK(GetModuleFilePath(name, CaseMode::Upper, false));
    ASSERT_OK(GetModuleFolder(folder));
    ASSERT_OK(GetExecutableFolder(programFolder));
    EXPECT_EQ(name, kOnWindows ? L"PROPSYS_TESTS.EXE" : L"PROPSYS_TESTS");
    // The folder keeps its trailing separator, since cutting just the name off the path leaves it
    // there.
    EXPECT_EQ(folder, path.substr(0, path.size() - name.size()));
    EXPECT_EQ(folder, programFolder);
    EXPECT_TRUE(DirectoryExists(folder.c_str()));
    EXPECT_FALSE(DirectoryExists(path.c_str()));
}

TEST(Conversions, ReuseTheirStorageAndNeverOverrunIt)
{
    ConversionBuffer buffer;
    const char* first = buffer.WideToUtf8(L"\U0001F3AC\u20AC");
    EXPECT_STREQ(first, "\xF0\x9F\x8E\xAC\xE2\x82\xAC");
    // The same address comes back, so a result holds only until the buffer's next conversion;
    // `first` now reads as empty.
    EXPECT_EQ(buffer.WideToUtf8(L""), first);
    EXPECT_STREQ(first, "");
    EXPECT_STREQ(buffer.Utf8ToWide("caf\xC3\xA9"), L"caf\u00E9");
    EXPECT_FALSE(buffer.Utf8ToWide(nullptr));

    wchar_t wide[3];
    char narrow[3];
    // Three characters and the terminator need four places.
    EXPECT_FALSE(MultiByteToWide(wide, "abc", 3, CP_UTF8));
    // In UTF-8 the accented letter takes two bytes, so 1 + 2 + 1 for the terminator is again four.
    EXPECT_FALSE(WideToMultiByte(narrow, L"a\u00E9", 3, CP_UTF8));
}

} // namespace
