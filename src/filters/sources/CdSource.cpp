/*
 * Turns sectors of an audio CD into a WAVE file that exists only as it is read. OnLoad opens the
 * disc and calls Present, which maps a selection to a run of sectors and puts a pin over it. That
 * pin's reads are answered from a header in memory and, past it, from the disc.
 */
#include "filters/sources/CdSource.h"

#include "filters/sources/ReaderPin.h"

namespace {

// Copied out byte for byte, so the order and sizes of the fields are the file's layout. One sector
// of 2352 bytes gives a riffSize of 2388: all but the first 8 bytes.
struct WaveHeader {
    explicit WaveHeader(uint32_t bytes) : riffSize(sizeof *this - 8 + bytes), dataSize(bytes) {}

    uint32_t riff = FourCC("RIFF");
    uint32_t riffSize;
    uint32_t wave = FourCC("WAVE");
    uint32_t format = FourCC("fmt ");
    uint32_t formatSize = 16;
    uint16_t formatTag = WAVE_FORMAT_PCM;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint32_t bytesPerSecond = AudioCd::kSectorBytes * AudioCd::kSectorsPerSecond;
    uint16_t blockAlign = 4;
    uint16_t bitsPerSample = 16;
    uint32_t data = FourCC("data");
    uint32_t dataSize;
};
static_assert(sizeof(WaveHeader) == 44);

class WaveBytes final : public ByteSource {
public:
    WaveBytes(std::shared_ptr<AudioCd> disc, AudioCd::Track track)
        : m_disc(std::move(disc)), m_firstSector(track.firstSector), m_header(track.sectorCount * AudioCd::kSectorBytes)
    {}

    int64_t Size() const override { return kHeaderSize + m_header.dataSize; }

    HRESULT Read(int64_t position, std::span<BYTE> buffer) override
    {
        // Reading 100 bytes at position 40 takes 4 from the header and 96 from the start of the
        // sound.
        const int64_t fromHeader = std::clamp<int64_t>(kHeaderSize - position, 0, std::ssize(buffer));
        if (fromHeader > 0)
            std::copy_n(reinterpret_cast<const BYTE*>(&m_header) + position, fromHeader, buffer.begin());
        // Without this return, a read that ends inside the header would go on with a negative
        // position in the sound.
        RETURN_HR_IF(S_OK, fromHeader == std::ssize(buffer));

        const auto readSectors = [this](uint32_t first, uint32_t count, BYTE* data) {
            return m_disc->ReadSectors(m_firstSector + first, count, data);
        };
        return ReadThroughBlocks<AudioCd::kSectorBytes>(position + fromHeader - kHeaderSize,
                                                        buffer.subspan(size_t(fromHeader)), readSectors);
    }

private:
    static constexpr int64_t kHeaderSize = sizeof(WaveHeader);

    // Shared, so the disc stays open for as long as these bytes are in use.
    const std::shared_ptr<AudioCd> m_disc;
    const uint32_t m_firstSector;
    const WaveHeader m_header;
};

} // namespace

HRESULT CCdSource::OnLoad(const std::wstring& path)
{
    auto disc = std::make_shared<AudioCd>();
    RETURN_IF_FAILED(disc->Open(path));
    m_disc = std::move(disc);
    return Present({});
}

HRESULT CCdSource::Measure(const DiscSelection& selection, LONGLONG& duration)
{
    // Multiplying first keeps the fraction: 100 sectors last 1.33 seconds, not 1.
    duration = SectorsOf(selection).sectorCount * kUnitsPerSecond / AudioCd::kSectorsPerSecond;
    return S_OK;
}

HRESULT CCdSource::Present(const DiscSelection& selection)
{
    const AudioCd::Track sectors = SectorsOf(selection);
    // Checked before any pin is removed, so choosing a data track leaves the present pins alone.
    RETURN_HR_IF(VFW_E_UNSUPPORTED_STREAM, sectors.sectorCount == 0);
    for (CBasePin* pin : Pins())
        RemovePin(*pin);
    AddPin<CReaderPin>(*this, MEDIASUBTYPE_WAVE, std::make_unique<WaveBytes>(m_disc, sectors));
    return S_OK;
}

AudioCd::Track CCdSource::SectorsOf(const DiscSelection& selection) const
{
    const std::vector<AudioCd::Track>& tracks = m_disc->Tracks();
    // The chapter must be below ChapterCount(); it is not checked here.
    if (selection.chapter)
        return tracks[*selection.chapter];

    // Data tracks come before or after the audio tracks, never between them.
    AudioCd::Track all = {std::ranges::find_if(tracks, &AudioCd::Track::sectorCount)->firstSector, 0};
    for (const AudioCd::Track& track : tracks)
        all.sectorCount += track.sectorCount;
    return all;
}
