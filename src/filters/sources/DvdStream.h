#pragma once

#include "filters/sources/ByteSource.h"
#include "filters/sources/DvdDisc.h"

/// The cells of a title as one program stream. Each cell may have a clock of its own, so timestamps are rewritten as
/// they are read, to run on from cell to cell. That is what lets a demuxer seek by them.
class DvdStream final : public ByteSource {
public:
    /// In 100 ns. It leaves room for the timestamps that precede the first picture's.
    static constexpr int64_t kFirstTimestamp = 10 * kUnitsPerSecond;

    DvdStream(std::shared_ptr<DvdDisc> disc, const DvdTitle& title) : m_disc(std::move(disc)), m_title(title) {}

    HRESULT Open();

    /// In 100 ns from the title's start. The chapter after the last starts at the title's end.
    int64_t ChapterStart(size_t chapter) const;

    int64_t Size() const override { return m_sectorCount * DVD_VIDEO_LB_LEN; }
    HRESULT Read(int64_t position, std::span<BYTE> buffer) override;

private:
    /// Sectors that follow one another on the disc too.
    struct Extent {
        int64_t streamSector;
        uint32_t discSector;
        uint32_t count;
        int64_t clockOffset;
    };
    struct Navigation;

    HRESULT AddCell(const cell_playback_t& cell);
    HRESULT AddInterleavedUnits(const cell_playback_t& cell, int64_t clockOffset);
    void AddExtent(uint32_t first, uint32_t last, int64_t clockOffset);
    HRESULT ReadNavigation(uint32_t sector, Navigation& navigation);
    HRESULT ReadSectors(int64_t first, uint32_t count, BYTE* data);

    const std::shared_ptr<DvdDisc> m_disc;
    const DvdTitle& m_title;
    std::vector<Extent> m_extents;
    int64_t m_sectorCount = 0;
    /// In ticks of 90 kHz, and after them the title's end.
    std::vector<int64_t> m_cellStarts = {0};
};
