/*
 * Reads a DVD's tables into a list of titles, each with its cells, chapter starts, subpicture ids
 * and palette, and reads sectors of its title sets. Open finds the folder, opens the reader and
 * builds the list; ReadSectors needs that reader and opens the video files as they are asked for.
 * Program chains, programs and cells are numbered from 1 in the tables and from 0 in the arrays,
 * hence the subtractions throughout.
 */
#include "filters/sources/DvdDisc.h"

#include "filters/sources/ByteSource.h"
#include "filters/sources/DiscFolder.h"

namespace {

using OwnedIfo = Owned<ifo_handle_t*, ifoClose>;

constexpr int kMostTitleSets = 99;

constexpr dvd_logger_cb kSilence = {[](void*, dvd_logger_level_t, const char*, va_list) {}};

/// Null where the numbers lead nowhere.
const pgc_t* ChainOf(const ifo_handle_t& titleSet, const ptt_info_t& chapter)
{
    // Both numbers are checked against their tables here, so AddChapter and ReadSubpictures may
    // use the chain without checking again.
    const pgcit_t& chains = *titleSet.vts_pgcit;
    const pgc_t* chain =
        chapter.pgcn >= 1 && chapter.pgcn <= chains.nr_of_pgci_srp ? chains.pgci_srp[chapter.pgcn - 1].pgc : nullptr;
    const bool isSound =
        chain && chain->program_map && chain->cell_playback && chapter.pgn >= 1 && chapter.pgn <= chain->nr_of_programs;
    return isSound ? chain : nullptr;
}

/// A chapter runs up to the next one, or else to the end of its program chain.
void AddChapter(const pgc_t& chain, const ptt_info_t& chapter, const ptt_info_t* next, DvdTitle& title)
{
    const bool endsAtNext =
        next && next->pgcn == chapter.pgcn && next->pgn > chapter.pgn && next->pgn <= chain.nr_of_programs;
    // If program 2 begins at cell 4 and program 3 at cell 7, chapter 2 takes the indices 3 to 5:
    // first is 3 and end is 6. A map entry of 0 is treated as cell 1.
    const int first = std::max<int>(chain.program_map[chapter.pgn - 1], 1) - 1;
    const int end =
        endsAtNext ? std::min<int>(chain.program_map[next->pgn - 1] - 1, chain.nr_of_cells) : chain.nr_of_cells;

    // Noted before the cells are added, so it is the index of the chapter's first cell. A chapter
    // without cells shares its index with the next.
    title.chapters.push_back(title.cells.size());
    for (int number = first; number < end; ++number) {
        const cell_playback_t cell = chain.cell_playback[number];
        // The angles of a scene lie one after another as cells of a block. Keeping the first alone
        // plays one angle instead of the same scene several times.
        if (cell.block_type != BLOCK_TYPE_ANGLE_BLOCK || cell.block_mode == BLOCK_MODE_FIRST_CELL)
            title.cells.push_back(cell);
    }
}

void ReadSubpictures(const ifo_handle_t& titleSet, const pgc_t& chain, DvdTitle& title)
{
    constexpr uint32_t kIsPresent = 0x80000000;
    constexpr uint32_t kFirstId = 0x20;
    // For a control of 0x81020300, a 4:3 title shifts by 24 and gets number 1, id 0x21; a wide one
    // shifts by 16 and gets number 2, id 0x22. Languages that share a stream give one id.
    constexpr uint32_t kNumberMask = 0x1F;
    // Each language has a stream for each shape of the picture.
    const int shift = titleSet.vtsi_mat->vts_video_attr.display_aspect_ratio == 0 ? 24 : 16;

    for (size_t language = 0; language < std::size(chain.subp_control); ++language) {
        const uint32_t control = chain.subp_control[language];
        const uint32_t id = kFirstId + (control >> shift & kNumberMask);
        if (control & kIsPresent && !std::ranges::count(title.subpictureIds, id))
            title.subpictureIds.push_back(id);
    }
    for (size_t colour = 0; colour < std::size(chain.palette); ++colour)
        title.palette.push_back(uint32_t{chain.palette[colour]});
}

DvdTitle ReadTitle(const ifo_handle_t& titleSet, int titleSetNumber, const ttu_t& chapters)
{
    DvdTitle title;
    title.titleSet = titleSetNumber;
    for (int number = 0; number < chapters.nr_of_ptts; ++number) {
        const pgc_t* chain = ChainOf(titleSet, chapters.ptt[number]);
        // One bad chapter empties the whole title, yet the title keeps its place so that those
        // after it keep their numbers.
        if (!chain)
            return {};
        AddChapter(*chain, chapters.ptt[number], number + 1 < chapters.nr_of_ptts ? &chapters.ptt[number + 1] : nullptr,
                   title);
        if (number == 0)
            ReadSubpictures(titleSet, *chain, title);
    }
    return title;
}

std::vector<DvdTitle> ReadTitleSet(dvd_reader_t& reader, int number)
{
    std::vector<DvdTitle> titles;
    // Number 0 would open the disc's manager, which is no title set.
    const OwnedIfo set(number > 0 ? ifoOpen(&reader, number) : nullptr);
    if (set && set->vtsi_mat && set->vts_ptt_srpt && set->vts_pgcit) {
        for (const ttu_t& chapters : std::span(set->vts_ptt_srpt->title, set->vts_ptt_srpt->nr_of_srpts))
            titles.push_back(ReadTitle(*set.Get(), number, chapters));
    }
    return titles;
}

std::vector<DvdTitle> ReadTitles(dvd_reader_t& reader)
{
    std::vector<DvdTitle> titles;
    const OwnedIfo manager(ifoOpen(&reader, 0));
    if (!manager || !manager->tt_srpt) {
        // Title sets that were copied without the disc's own table.
        for (int set = 1; set <= kMostTitleSets; ++set)
            std::ranges::move(ReadTitleSet(reader, set), std::back_inserter(titles));
        return titles;
    }

    // Several titles may lie in one set, so each set is read once, and its titles are copied out
    // rather than moved.
    std::map<int, std::vector<DvdTitle>> sets;
    for (const title_info_t& entry : std::span(manager->tt_srpt->title, manager->tt_srpt->nr_of_srpts)) {
        const auto [set, isNew] = sets.try_emplace(entry.title_set_nr);
        if (isNew)
            set->second = ReadTitleSet(reader, entry.title_set_nr);
        // A title number of 0 wraps round to a huge index and so gives an empty title, like one
        // past the end.
        const size_t index = size_t{entry.vts_ttn} - 1;
        titles.push_back(index < set->second.size() ? set->second[index] : DvdTitle());
    }
    return titles;
}

} // namespace

HRESULT DvdDisc::Open(const std::wstring& path)
{
    std::filesystem::path folder;
    RETURN_IF_FAILED(FindDiscFolder(path, folder));
    const std::u8string name = folder.u8string();
    *m_reader.Put() = DVDOpen2(nullptr, &kSilence, reinterpret_cast<const char*>(name.c_str()));
    if (m_reader)
        m_titles = ReadTitles(*m_reader.Get());
    return m_titles.empty() ? VFW_E_INVALID_FILE_FORMAT : S_OK;
}

HRESULT DvdDisc::ReadSectors(int titleSet, uint32_t first, uint32_t count, BYTE* data)
{
    // Guards the map as well as the reading. A file stays open for later calls, while one that
    // failed to open stays null and is tried again next time.
    const std::lock_guard lock(m_readMutex);
    auto& video = m_videos[titleSet];
    if (!video)
        *video.Put() = DVDOpenFile(m_reader.Get(), titleSet, DVD_READ_TITLE_VOBS);
    // Sectors hold 2,048 bytes, so data needs room for count times that. Fewer sectors than asked
    // for count as a failure.
    return video && DVDReadBlocks(video.Get(), int(first), count, data) == ssize_t(count) ? S_OK : kReadFault;
}
