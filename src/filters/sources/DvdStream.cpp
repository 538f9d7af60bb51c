/*
 * Lays a title's cells end to end as one run of sectors and moves their timestamps onto one clock.
 * Open reads the navigation data at both ends of each cell for its length and clock offset, and
 * lists its sectors as extents; ChapterStart, Size and Read depend on that having succeeded. Read
 * goes through ReadSectors, which finds the extents, reads them from the disc and rewrites the
 * timestamps in place.
 */
#include "filters/sources/DvdStream.h"

#include <array>

#include <dvdread/nav_read.h>

namespace {

using Sector = std::span<BYTE, DVD_VIDEO_LB_LEN>;

constexpr int64_t kTicksPerSecond = 90'000;
constexpr size_t kPackHeaderSize = 14;
constexpr size_t kPacketPrefixSize = 6; // Start code, stream ID and length.
constexpr size_t kTimestampSize = 5;
constexpr size_t kPciStart = 45;
constexpr HRESULT kEncrypted = E_ACCESSDENIED;

bool HasStartCode(std::span<const BYTE> bytes)
{
    return bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1;
}

/// Private stream 1, MPEG audio and video.
bool IsMediaStream(BYTE id)
{
    return id == 0xBD || (id >= 0xC0 && id <= 0xEF);
}

/// 33 bits in groups of 3, 15 and 15, each followed by a marker bit.
void ShiftTimestamp(std::span<BYTE> field, int64_t offset)
{
    // The first byte is widened before the shift, since 0x0E << 29 does not fit in 32 bits.
    const int64_t time = offset + (int64_t{field[0] & 0x0E} << 29 | field[1] << 22 | (field[2] >> 1) << 15 |
                                   field[3] << 7 | field[4] >> 1);
    // The prefix bits and the marker of the first byte are kept. Bits of the sum above the 33rd
    // fall away, so the time wraps as the field does. In the third byte bit 14 lands on the
    // marker's place, where | 1 covers it.
    field[0] = BYTE((field[0] & 0xF1) | (time >> 29 & 0x0E));
    field[1] = BYTE(time >> 22);
    field[2] = BYTE(time >> 14 | 1);
    field[3] = BYTE(time >> 7);
    field[4] = BYTE(time << 1 | 1);
}

HRESULT ShiftPacket(std::span<BYTE> packet, int64_t offset)
{
    constexpr size_t kHeaderSize = kPacketPrefixSize + 3;
    constexpr BYTE kScrambled = 0x30;
    constexpr BYTE kHasPts = 0x80;
    constexpr BYTE kHasDts = 0x40;
    RETURN_HR_IF(S_OK, packet.size() < kHeaderSize || !IsMediaStream(packet[3]));
    RETURN_HR_IF(kEncrypted, packet[6] & kScrambled);

    std::span<BYTE> fields = packet.subspan(kHeaderSize);
    // The PTS comes first: with both flags set it takes bytes 9 to 13 of the packet, and the DTS
    // bytes 14 to 18.
    for (const BYTE flag : {kHasPts, kHasDts}) {
        if (packet[7] & flag && fields.size() >= kTimestampSize) {
            ShiftTimestamp(fields, offset);
            fields = fields.subspan(kTimestampSize);
        }
    }
    return S_OK;
}

HRESULT ShiftSector(Sector sector, int64_t offset)
{
    RETURN_HR_IF(S_OK, !HasStartCode(sector));
    // The low 3 bits count the stuffing bytes after the pack header, so the first packet begins at
    // byte 14 to 21.
    const size_t stuffing = sector[kPackHeaderSize - 1] & 7;
    for (auto rest = sector.subspan(kPackHeaderSize + stuffing);
         rest.size() > kPacketPrefixSize && HasStartCode(rest);) {
        // Length bytes 0x07 0xEC give 6 + 2028 = 2034, all that follows a bare pack header in 2048
        // bytes. A longer claim is cut to the sector, and the size is at least 6, so the walk
        // always moves on.
        const size_t size = std::min(kPacketPrefixSize + (rest[4] << 8 | rest[5]), rest.size());
        RETURN_IF_FAILED(ShiftPacket(rest.first(size), offset));
        rest = rest.subspan(size);
    }
    return S_OK;
}

} // namespace

/// What the first sector of each group of pictures says about it.
struct DvdStream::Navigation {
    pci_t presentation;
    dsi_t search;
};

HRESULT DvdStream::Open()
{
    RETURN_HR_IF(VFW_E_INVALID_FILE_FORMAT, m_title.cells.empty());
    for (const cell_playback_t& cell : m_title.cells)
        RETURN_IF_FAILED(AddCell(cell));
    return S_OK;
}

int64_t DvdStream::ChapterStart(size_t chapter) const
{
    // There is one more cell start than there are cells, so the index one past the last cell is
    // valid.
    const size_t cell = chapter < m_title.chapters.size() ? m_title.chapters[chapter] : m_title.cells.size();
    return m_cellStarts[cell] * kUnitsPerSecond / kTicksPerSecond;
}

HRESULT DvdStream::AddCell(const cell_playback_t& cell)
{
    RETURN_HR_IF(VFW_E_INVALID_FILE_FORMAT, cell.last_sector < cell.first_sector);
    Navigation first{};
    Navigation last{};
    RETURN_IF_FAILED(ReadNavigation(cell.first_sector, first));
    RETURN_IF_FAILED(ReadNavigation(cell.last_vobu_start_sector, last));

    const int64_t start = m_cellStarts.back();
    const int64_t ownStart = first.presentation.pci_gi.vobu_s_ptm;
    // If 900,000 ticks have run and this cell's clock begins at 27,000, the offset is 900,000 +
    // 900,000 - 27,000 = 1,773,000. The cell's first picture then gets 1,800,000, which is 20 s:
    // the 10 s of kFirstTimestamp and the 10 s played.
    const int64_t clockOffset = kFirstTimestamp * kTicksPerSecond / kUnitsPerSecond + start - ownStart;
    // A cell that seems to end before it begins counts as empty, so the starts never decrease.
    m_cellStarts.push_back(start + std::max<int64_t>(last.presentation.pci_gi.vobu_e_ptm - ownStart, 0));
    if (cell.interleaved)
        return AddInterleavedUnits(cell, clockOffset);
    AddExtent(cell.first_sector, cell.last_sector, clockOffset);
    return S_OK;
}

/// Between the units of such a cell lie those of other angles or other versions of the film.
HRESULT DvdStream::AddInterleavedUnits(const cell_playback_t& cell, int64_t clockOffset)
{
    for (int64_t sector = cell.first_sector; sector <= cell.last_sector;) {
        Navigation navigation{};
        RETURN_IF_FAILED(ReadNavigation(uint32_t(sector), navigation));
        const int64_t lastOfUnit = navigation.search.sml_pbi.ilvu_ea;
        const int64_t nextUnit = navigation.search.sml_pbi.ilvu_sa;
        // Both distances count from the unit's first sector. An end of 0 takes the rest of the
        // cell as one extent.
        const int64_t last =
            lastOfUnit > 0 ? std::min<int64_t>(sector + lastOfUnit, cell.last_sector) : cell.last_sector;
        AddExtent(uint32_t(sector), uint32_t(last), clockOffset);
        // From sector 1000, an end of 199 and a next unit at 600 give the extent 1000 to 1199 and
        // go on at 1600. The maximum keeps the loop moving where the next distance is 0 or falls
        // inside the unit.
        sector = std::max(sector + nextUnit, last + 1);
    }
    return S_OK;
}

void DvdStream::AddExtent(uint32_t first, uint32_t last, int64_t clockOffset)
{
    // Both ends are inclusive. Extents are appended without gaps in stream order, which the binary
    // search in ReadSectors relies on.
    m_extents.push_back({m_sectorCount, first, last - first + 1, clockOffset});
    m_sectorCount += m_extents.back().count;
}

HRESULT DvdStream::ReadNavigation(uint32_t sector, Navigation& navigation)
{
    constexpr BYTE kPrivateStream2 = 0xBF;
    std::array<BYTE, DVD_VIDEO_LB_LEN> bytes{};
    RETURN_IF_FAILED(m_disc->ReadSectors(m_title.titleSet, sector, 1, bytes.data()));
    // The packet begins at 45 - 1 - 6 = 38: its prefix and one substream byte precede the PCI
    // data.
    const auto packet = std::span(bytes).subspan(kPciStart - 1 - kPacketPrefixSize);
    RETURN_HR_IF(VFW_E_INVALID_FILE_FORMAT, !HasStartCode(packet) || packet[3] != kPrivateStream2);
    navRead_PCI(&navigation.presentation, &bytes[kPciStart]);
    navRead_DSI(&navigation.search, &bytes[DSI_START_BYTE]);
    return S_OK;
}

HRESULT DvdStream::Read(int64_t position, std::span<BYTE> buffer)
{
    return ReadThroughBlocks<DVD_VIDEO_LB_LEN>(position, buffer, [this](uint32_t first, uint32_t count, BYTE* data) {
        return ReadSectors(first, count, data);
    });
}

HRESULT DvdStream::ReadSectors(int64_t first, uint32_t count, BYTE* data)
{
    while (count > 0) {
        // The extent before the first one that begins later holds this sector. With extents at 0
        // and 500, a read of 20 sectors from 490 takes 10 from each.
        const Extent& extent = *std::prev(std::ranges::upper_bound(m_extents, first, {}, &Extent::streamSector));
        const auto skipped = uint32_t(first - extent.streamSector);
        const uint32_t taken = std::min(count, extent.count - skipped);
        RETURN_IF_FAILED(m_disc->ReadSectors(m_title.titleSet, extent.discSector + skipped, taken, data));
        for (uint32_t done = 0; done < taken; ++done, data += DVD_VIDEO_LB_LEN)
            RETURN_IF_FAILED(ShiftSector(Sector(data, DVD_VIDEO_LB_LEN), extent.clockOffset));
        first += taken;
        count -= taken;
    }
    return S_OK;
}
