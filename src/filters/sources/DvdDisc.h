// The tables and the sectors of a DVD-Video folder.
#pragma once

#include "platform/support/Owned.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

struct DvdTitle {
    int titleSet = 0;
    /// All in playing order, from the first angle.
    std::vector<cell_playback_t> cells;
    /// The first cell of each.
    std::vector<size_t> chapters;
    std::vector<uint32_t> subpictureIds;
    /// Y, Cr and Cb from bit 16 down.
    std::vector<uint32_t> palette;
};

class DvdDisc {
public:
    /// Takes the folder of the IFO files, the one above it, or any file among them.
    HRESULT Open(const std::wstring& path);

    /// In the disc's own order. One whose tables are damaged has no cells.
    const std::vector<DvdTitle>& Titles() const { return m_titles; }

    /// Sectors count from the beginning of the title set's video.
    HRESULT ReadSectors(int titleSet, uint32_t first, uint32_t count, BYTE* data);

private:
    Owned<dvd_reader_t*, DVDClose> m_reader;
    std::mutex m_readMutex;
    std::map<int, Owned<dvd_file_t*, DVDCloseFile>> m_videos;
    std::vector<DvdTitle> m_titles;
};
