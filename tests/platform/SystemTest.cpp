// The system calls as this project relies on them. On Windows these run against the real ones.
#include "platform/support/Bstr.h"
#include "platform/support/File.h"
#include "platform/support/Module.h"
#include "platform/support/Path.h"
#include "support/Files.h"
#include "support/Results.h"

#include <thread>

TEST(Text, SurvivesUtf8AndUtf16)
{
    // The four characters take one, two, three and four bytes in UTF-8, ten in all. The last one
    // needs a surrogate pair in UTF-16, whatever the width of wchar_t.
    const std::wstring text = L"a\u00E9\u20AC\U0001F3AC";
    EXPECT_EQ("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC", Narrow(text));
    EXPECT_EQ(text, Widen(Narrow(text)));
    EXPECT_EQ(u"a\u00E9\u20AC\xD83C\xDFAC", ToUtf16(text));
    EXPECT_EQ(text, FromUtf16(ToUtf16(text)));
    EXPECT_EQ(L"", Widen(""));
    EXPECT_EQ("", Narrow(L""));
}

TEST(Text, MalformedInputBecomesReplacementCharacters)
{
    // In order: a byte that UTF-8 never uses, a stray continuation byte, an overlong form, a
    // sequence cut short, a longer overlong form, a surrogate, and a value above U+10FFFF.
    for (const char* bad :
         {"\xFF", "\x80", "\xC0\xAF", "\xE2\x82", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        std::wstring wide = Widen(std::string("<") + bad + ">");
        // Decoders differ in how many replacements they write for one bad sequence, so one or more
        // will do. Both brackets must survive, even the one right after the sequence cut short.
        EXPECT_GT(std::erase(wide, L'\uFFFD'), 0u);
        EXPECT_EQ(L"<>", wide);
    }
    EXPECT_EQ("\xEF\xBF\xBD", Narrow(std::wstring(1, wchar_t(0xD800))));
}

TEST(Text, ConversionCountsTheTerminatorAndRefusesASmallBuffer)
{
    wchar_t out[3];
    // A length of -1 means that the text ends at its null, which is then counted: three letters
    // make 4. The buffer of 3 below is therefore one short.
    EXPECT_EQ(4, MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0));
    EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, 0, "abc", -1, out, 3));
    // This reads the thread's last error, so no other system call may come between it and the
    // failed conversion.
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), ResultFromLastError());
}

TEST(Guids, TextsRoundTrip)
{
    constexpr GUID kId = "{132513a3-83EE-4420-AEBC-D47580902FDE}"_guid;
    TaskMemory<OLECHAR> text;
    ASSERT_OK(StringFromCLSID(kId, text.Put()));
    EXPECT_STREQ(L"{132513A3-83EE-4420-AEBC-D47580902FDE}", text.Get());

    GUID read{};
    EXPECT_OK(CLSIDFromString(text.Get(), &read));
    EXPECT_EQ(kId, read);
    // An empty text, a last digit that isn't hexadecimal, and a missing pair of braces.
    for (const wchar_t* bad : {L"", L"{132513A3-83EE-4420-AEBC-D47580902FDG}", L"132513A3-83EE-4420-AEBC-D47580902FDE"})
        EXPECT_HR(CO_E_CLASSSTRING, CLSIDFromString(bad, &read));
}

TEST(Bstr, CarriesItsByteLengthBeforeIt)
{
    // The length is given because a view made from the bare literal would end at the inner null.
    const Bstr text(std::wstring_view(L"a\0b", 3));
    // The prefix counts bytes without the terminator: 6 where wchar_t has two bytes, 12 where it
    // has four.
    EXPECT_EQ(3 * sizeof(wchar_t), reinterpret_cast<const uint32_t*>(text.Get())[-1]);
    EXPECT_EQ(std::wstring(L"a\0b\0", 4), std::wstring(text.Get(), 4));
    EXPECT_TRUE(Bstr().View().empty());
}

TEST(Apartments, AThreadKeepsItsKindUntilItLeaves)
{
    // A thread of its own starts without an apartment and leaves the test runner's thread as it
    // was.
    std::thread([] {
        EXPECT_OK(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        // S_FALSE is a success and has to be balanced too. After one CoUninitialize the thread is
        // still in its first apartment, hence the refusal, which itself needs no balancing.
        EXPECT_HR(S_FALSE, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        CoUninitialize();
        EXPECT_HR(RPC_E_CHANGED_MODE, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        CoUninitialize();
        EXPECT_OK(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        CoUninitialize();
    }).join();
}

TEST(Files, AreWrittenReadAndReplaced)
{
    const TempFolder folder;
    const std::wstring path = folder / L"f\u00EFle", older = folder / L"older";
    File file;
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), file.Open(path));
    EXPECT_TRUE(FAILED(file.Open(folder.Path())));
    ASSERT_OK(file.Open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
    ASSERT_OK(file.Write("abcdef", 6));

    char buffer[8];
    DWORD read = 0;
    int64_t position = 0;
    // Two back from the end of six bytes is position 4. The read asks for 8 bytes and gets 2,
    // which is a success and not an error.
    ASSERT_OK(file.Seek(-2, FILE_END, &position));
    ASSERT_OK(file.Read(buffer, sizeof(buffer), read));
    EXPECT_EQ(4, position);
    EXPECT_EQ("ef", std::string(buffer, read));
    ASSERT_OK(file.Close());
    EXPECT_HR(HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), file.Open(path, GENERIC_WRITE, CREATE_NEW));

    WriteWholeFile(older, "older");
    EXPECT_TRUE(IsSameFile(path, folder / L"./f\u00EFle"));
    EXPECT_FALSE(IsSameFile(path, older));
    // Without the replace flag an existing target stops the move and both files stay, so the next
    // line can repeat it.
    EXPECT_FALSE(MoveFileExW(path.c_str(), older.c_str(), 0));
    EXPECT_TRUE(MoveFileExW(path.c_str(), older.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(FileHolds(older, "abcdef"));
}

TEST(Modules, KnowTheirPaths)
{
    EXPECT_TRUE(FileNameOf(GetModulePath(nullptr)).starts_with(L"platform_tests"));
    // Null stands for the executable. The test code is linked into it, so both calls must name the
    // same file.
    EXPECT_EQ(GetModulePath(nullptr), GetModulePath(GetThisModule()));
    EXPECT_EQ(nullptr, LoadLibraryW(L"no such library"));
}

TEST(Registry, LeadsFromAProgIdToItsClass)
{
    const std::wstring id = L"{0A0B0C0D-1111-2222-3333-444455556666}";
    OwnedKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Zar9.Test\\CLSID", 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, key.Put(), nullptr));
    // The size is in bytes and includes the terminator: 38 characters and a null make 78 bytes
    // where wchar_t has two.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(id.c_str()),
                                            DWORD((id.size() + 1) * sizeof(wchar_t))));
    CLSID clsid{};
    // Registry keys ignore case, so this spelling must find the key created above.
    EXPECT_OK(CLSIDFromProgID(L"zar9.TEST", &clsid));
    EXPECT_EQ(id, GuidToText(clsid));

    EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Zar9.Test"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Zar9.Test", 0, KEY_READ, key.Put()));
    EXPECT_HR(CO_E_CLASSSTRING, CLSIDFromProgID(L"Zar9.Test", &clsid));
}
