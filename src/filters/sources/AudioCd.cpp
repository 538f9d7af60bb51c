#include "filters/sources/AudioCd.h"

#include "filters/sources/ByteSource.h"
#include "filters/sources/DiscFolder.h"
#include "platform/support/Text.h"

#include <mutex>
#include <set>

#include <cdio/cdio.h>
#include <cdio/logging.h>

namespace {

/// Between the audio session of a disc and a data session after it.
constexpr lsn_t kSessionGap = 11400;
/// Some drives take no more in one request.
constexpr uint32_t kMostSectorsAtOnce = 20;

/// libcdio keeps state of its own in globals.
std::mutex libraryMutex;

/// libcdio opens files by their names in the ANSI code page.
std::string AnsiName(const std::filesystem::path& path)
{
    return Narrow(FromFilesystemPath(path), CP_ACP);
}

CdIo_t* OpenDisc(const std::filesystem::path& folder)
{
    std::error_code error;
    std::set<std::filesystem::path> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".cue" || entry.path().extension() == ".CUE")
            sheets.insert(entry.path());
    }
    if (!sheets.empty())
        return cdio_open_cue(AnsiName(*sheets.begin()).c_str());

    // Where paths have no drive letter, the first drive is meant.
    const std::string drive = AnsiName(folder.root_name());
    return cdio_open(drive.empty() ? nullptr : drive.c_str(), DRIVER_DEVICE);
}

} // namespace

AudioCd::~AudioCd()
{
    const std::lock_guard lock(libraryMutex);
    cdio_destroy(m_disc);
}

HRESULT AudioCd::Open(const std::wstring& path)
{
    std::filesystem::path folder;
    RETURN_IF_FAILED(FindDiscFolder(path, folder));

    const std::lock_guard lock(libraryMutex);
    // The library's own handler writes to the terminal, and ends the process on an error.
    cdio_log_set_handler([](cdio_log_level_t, const char*) {});
    m_disc = OpenDisc(folder);
    RETURN_HR_IF(VFW_E_NOT_FOUND, !m_disc);
    ReadTracks();
    return std::ranges::any_of(m_tracks, &Track::sectorCount) ? S_OK : VFW_E_INVALID_FILE_FORMAT;
}

void AudioCd::ReadTracks()
{
    const int first = cdio_get_first_track_num(m_disc);
    const int end = first + cdio_get_num_tracks(m_disc);
    const auto isAudio = [this](int number) {
        return cdio_get_track_format(m_disc, track_t(number)) == TRACK_FORMAT_AUDIO;
    };

    for (int number = first; number < end && end <= CDIO_CD_MAX_TRACKS + 1; ++number) {
        const bool isLast = number + 1 == end;
        const lsn_t start = cdio_get_track_lsn(m_disc, track_t(number));
        const lsn_t next = cdio_get_track_lsn(m_disc, track_t(isLast ? CDIO_CDROM_LEADOUT_TRACK : number + 1));
        const lsn_t stop = isLast || isAudio(number + 1) ? next : next - kSessionGap;
        const bool hasSound = isAudio(number) && start >= 0 && stop > start;
        m_tracks.push_back(hasSound ? Track{uint32_t(start), uint32_t(stop - start)} : Track());
    }
}

HRESULT AudioCd::ReadSectors(uint32_t first, uint32_t count, BYTE* data)
{
    const std::lock_guard lock(libraryMutex);
    for (uint32_t done = 0; done < count; done += kMostSectorsAtOnce) {
        const uint32_t taken = std::min(count - done, kMostSectorsAtOnce);
        if (cdio_read_audio_sectors(m_disc, data + done * kSectorBytes, lsn_t(first + done), taken) !=
            DRIVER_OP_SUCCESS)
            return kReadFault;
    }
    return S_OK;
}
