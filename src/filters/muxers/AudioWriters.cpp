/*
 * Maps format GUIDs to output containers, keeps the settings for WMA encoding and reports the test
 * renderer's position. A format is checked when it is set, so the later choice of container needs
 * no error path.
 */
#include "filters/muxers/AudioWriters.h"

namespace {

struct FormatRow {
    GUID format;
    const OutputFormat* container;
};

constexpr FormatRow kFormats[] = {
    {kAudioFileMpeg, &output_format::kMpegAudio},
    {kAudioFileOgg, &output_format::kOgg},
    {kAudioFileWma, &output_format::kWma},
    {kAudioFileWave, &output_format::kWave},
};

const OutputFormat* FindFormat(REFGUID format)
{
    for (const FormatRow& row : kFormats) {
        if (row.format == format)
            return row.container;
    }
    return nullptr;
}

} // namespace

STDMETHODIMP CAudioWriter::SetOutputFormat(GUID format)
{
    return FindFormat(format) ? Store(m_format, format) : E_INVALIDARG;
}

STDMETHODIMP CAudioWriter::GetOutputFormat(GUID* format)
{
    const AutoLock lock(Lock());
    return Answer(format, m_format);
}

// Only the sample rate, channels and bitrate are used; the unnamed pointers may be null. WmaSetup
// takes the bitrate first, unlike this method.
STDMETHODIMP CAudioWriter::SetEncoding(const LONG* sampleRate, const LONG* channels, const LONG*, const LONG*,
                                       const LONG* bitrate, const LONG*, const LONG*, const LONG*, const LONG*, void*)
try {
    RETURN_IF_NULL(sampleRate, channels, bitrate);
    return Store(m_wma, WmaSetup(*bitrate, *sampleRate, *channels));
}
CATCH_RETURN()

const OutputFormat& CAudioWriter::ChooseFormat(const std::vector<AVCodecID>&) const
{
    // The lookup cannot fail, as m_format starts with a listed GUID and SetOutputFormat stores no
    // other.
    return *FindFormat(m_format);
}

std::optional<EncoderSetup> CAudioWriter::EncodingFor(const RawStream&, size_t) const
{
    // Settings from SetEncoding have no effect while another format is chosen.
    return m_format == kAudioFileWma ? std::optional(m_wma) : std::nullopt;
}

STDMETHODIMP CTestRenderer::GetCurrentPosition(LONGLONG* current)
try {
    // This copy has to outlive `flac`, which points into its format block.
    const CMediaType type = GetPin(0)->Type();
    const WAVEFORMATEX* flac = type.FormatAs<WAVEFORMATEX>(FORMAT_ZAR9FLAC);
    // At 176,400 bytes per second, a progress of two seconds (20,000,000 units) gives 352,800.
    return Answer(current, flac ? av_rescale(Progress(), flac->nAvgBytesPerSec, kUnitsPerSecond) : Progress());
}
CATCH_RETURN()
