/*
 * Checks that a save which runs out of room, or cannot close its file, reports failure, keeps the
 * older file's contents and leaves nothing else in the folder. FileSizeLimit is set around single
 * saves and lifted before the test reads the folder; g_disk brings about the failure to close.
 */
#include "end_to_end/faults/FailingDisk.h"
#include "support/Files.h"
#include "support/Server.h"

#include <csignal>
#include <sys/resource.h>

namespace {

/// A limit on the size of files, which stands in for a full disk or a quota.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // an error instead.
    FileSizeLimit() : m_usualHandler(std::signal(SIGXFSZ, SIG_IGN)) { getrlimit(RLIMIT_FSIZE, &m_usual); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        Lift();
        std::signal(SIGXFSZ, m_usualHandler);
    }

    void Set(rlim_t bytes) const
    {
        // Only the soft limit changes. An unprivileged process could not raise a lowered hard
        // limit again, so Lift would fail.
        const rlimit small = {bytes, m_usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    void Lift() const { setrlimit(RLIMIT_FSIZE, &m_usual); }

private:
    rlimit m_usual{};
    const decltype(SIG_IGN) m_usualHandler;
};

} // namespace

TEST(SavedDocuments, AFullDiskFailsTheSaveAndSparesTheOlderFile)
{
    const auto manager = CreateServerObject<IZAR9MediaConverterProfileManager>(CLSID_ZAR9MediaConverterProfileManager);
    ASSERT_OK(manager->Load(In(ExampleProfile("mp4"))));
    const TempFolder folder;
    const std::wstring path = folder / L"profiles.xml";
    ASSERT_OK(manager->SaveToFile(path.c_str()));
    const size_t size = ReadWholeFile(path).size();
    const std::string older = "<CZAR9BE1ProfileManager sName='older' />";
    WriteWholeFile(path, older);

    const FileSizeLimit limit;
    // No room, a little, and one byte too few.
    for (const size_t room : {size_t(0), size_t(100), size - 1}) {
        limit.Set(room);
        const HRESULT result = manager->SaveToFile(path.c_str());
        limit.Lift();
        EXPECT_TRUE(FAILED(result)) << room;
        EXPECT_TRUE(FileHolds(path, older)) << room;
        EXPECT_EQ(folder.List(), std::vector<std::wstring>{L"profiles.xml"}) << room;
    }

    g_disk.failsToClose = true;
    EXPECT_TRUE(FAILED(manager->SaveToFile(path.c_str())));
    g_disk.Repair();
    EXPECT_TRUE(FileHolds(path, older));
    EXPECT_EQ(folder.List(), std::vector<std::wstring>{L"profiles.xml"});

    // A file may reach the limit but not pass it.
    limit.Set(size);
    EXPECT_OK(manager->SaveToFile(path.c_str()));
    limit.Lift();
    EXPECT_EQ(ReadWholeFile(path).size(), size);
}
