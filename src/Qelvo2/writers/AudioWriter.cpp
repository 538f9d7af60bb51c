/*
 * Writes a single audio stream through a muxer whose output format follows from the container.
 * Create makes the muxer and sets that format, and ConnectStreams later reads it back from the
 * muxer to see whether the encoding has to be set up there. Only WMA needs this; for the other
 * formats the stream is connected straight away. Tags and the byte count go through interfaces
 * that are asked of the muxer at each call.
 */
#include "Qelvo2/writers/AudioWriter.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/writers/AudioStream.h"
#include "Qelvo2/writers/Bitrate.h"

#include <zar9/filters/Muxers.h>

namespace {

struct FormatRow {
    Container container;
    GUID format;
};

// MP3 and MPEG audio share one muxer format. A container without a row makes Create return
// E_NOTIMPL.
constexpr FormatRow kFormats[] = {
    {Container::Mp3, kAudioFileMpeg}, {Container::Mpa, kAudioFileMpeg},  {Container::Ogg, kAudioFileOgg},
    {Container::Wma, kAudioFileWma},  {Container::Wave, kAudioFileWave},
};

HRESULT SetEncoding(IZAR9AudioWriterWMAConfig& config, const CQelvoBECmAudioSettingsWMAEncoder& settings)
{
    const LONG sampleRate = settings.GetSampleRate();
    // An unset stereo mode counts as mono and gives 1; any mode but mono gives 2.
    const LONG channels = settings.eStereoMode.GetValueOr(StereoMode::Mono) == StereoMode::Mono ? 1 : 2;
    const LONG bitsPerSample = 16;
    // The first field of a wave audio subtype GUID is its format tag, so the GUID must be of that
    // kind.
    const LONG formatTag = static_cast<LONG>(settings.guidEncoder.Data1);
    const LONG bitrate = BitsPerSecond(settings.vBitrate.GetCurrentValue());
    const LONG variableBitrate = FALSE;
    const LONG passes = 1;
    // One bitrate fills three parameters, in keeping with a constant bitrate and a single pass.
    return config.SetEncoding(&sampleRate, &channels, &bitsPerSample, &formatTag, &bitrate, &bitrate, &bitrate,
                              &variableBitrate, &passes, nullptr);
}

} // namespace

CQelvoBEAudioWriter::CQelvoBEAudioWriter(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEAudioWriter", parent, result)
{}

HRESULT CQelvoBEAudioWriter::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(CreateWithMuxer(settings, component::kAudioWriter, L"ZAR9 Audio Writer"));
    ComPtr<IZAR9AudioWriterConfig> config;
    RETURN_IF_FAILED_TRACED(Muxer().As(config));

    const FormatRow* row = std::ranges::find(kFormats, GetContainer(), &FormatRow::container);
    RETURN_HR_IF(E_NOTIMPL, row == std::end(kFormats));
    RETURN_IF_FAILED_TRACED(config->SetOutputFormat(row->format));
    return S_OK;
}

HRESULT CQelvoBEAudioWriter::SetMetadata(const CQelvoBEJobEntry* job)
{
    RETURN_IF_NULL(Muxer(), job);
    const auto tags = Muxer().TryAs<IZAR9AudioWriterTags>();
    RETURN_HR_IF(S_FALSE, !tags);

    char name[20] = {};
    char value[160] = {};
    ULONG index = 0;
    // The first index that GetItem refuses ends the list, so `index` is then the number of tags
    // read: three tags leave 3 and give S_OK. The result of SetTag does not count.
    for (; SUCCEEDED(job->GetMediaComment().GetItem(index, name, sizeof name, value, sizeof value)); ++index)
        tags->SetTag(name, value);
    return index > 0 ? S_OK : S_FALSE;
}

HRESULT CQelvoBEAudioWriter::Validate()
{
    const AutoLock lock(m_lock);
    return ValidateThat(m_audioStreams.size() == 1);
}

int64_t CQelvoBEAudioWriter::GetBytesWritten()
{
    const AutoLock lock(m_lock);
    const auto config = Muxer().TryAs<IZAR9AudioWriterConfig>();
    LONGLONG bytes = 0;
    return config && SUCCEEDED(config->GetBytesWritten(&bytes)) ? bytes : kNotAvailable;
}

HRESULT CQelvoBEAudioWriter::ConnectStreams(const IZAR9Connection& connections, Pass)
{
    RETURN_HR_IF(E_INVALIDARG, !HasAudioPin(connections));
    // The encoding is set before the pin is connected. front() needs a stream to be there, which
    // Validate has checked by asking for exactly one.
    RETURN_IF_FAILED(ConnectAudio(*m_audioStreams.front()));
    return ConnectAudioStreams(connections, 0);
}

bool CQelvoBEAudioWriter::MuxerEncodesWindowsMediaAudio() const
{
    // AddDestStream asks this when it makes the stream, so Create must have stored the settings by
    // then; without them the answer is false.
    return GetContainer() == Container::Wma;
}

HRESULT CQelvoBEAudioWriter::ConnectAudio(const CQelvoBEBaseAudioStream& stream)
{
    ComPtr<IZAR9AudioWriterConfig> config;
    GUID format{};
    RETURN_IF_FAILED(Muxer().As(config));
    RETURN_IF_FAILED(config->GetOutputFormat(&format));
    RETURN_HR_IF(S_OK, format != kAudioFileWma);

    const auto* settings = stream.GetWindowsMediaSettings();
    RETURN_IF_NULL(settings);
    ComPtr<IZAR9AudioWriterWMAConfig> encoding;
    RETURN_IF_FAILED(Muxer().As(encoding));
    return SetEncoding(*encoding, *settings);
}
