#pragma once

#include "platform/support/Result.h"

#include <string>
#include <vector>

struct _CdIo;

/// An audio CD in a drive, or as a BIN/CUE image.
class AudioCd {
public:
    static constexpr size_t kSectorBytes = 2352;
    static constexpr int kSectorsPerSecond = 75;

    /// No sectors for a data track.
    struct Track {
        uint32_t firstSector = 0;
        uint32_t sectorCount = 0;
    };

    AudioCd() = default;
    AudioCd(const AudioCd&) = delete;
    ~AudioCd();

    /// Takes a track's file or its folder. An image in that folder is the disc; without one, the drive is.
    HRESULT Open(const std::wstring& path);

    const std::vector<Track>& Tracks() const { return m_tracks; }
    HRESULT ReadSectors(uint32_t first, uint32_t count, BYTE* data);

private:
    void ReadTracks();

    _CdIo* m_disc = nullptr;
    std::vector<Track> m_tracks;
};
