/*
 * Writes Windows Media containers through a muxer that has to be told about its streams in
 * advance. Create makes the muxer and checks that it accepts a profile. ConnectStreams then
 * rebuilds that profile from the stream settings and the source's media types before the base
 * class connects the pins. The records made here are plain descriptions handed to the muxer, one
 * for each Windows Media stream.
 */
#include "Qelvo2/writers/WmfWriter.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "Qelvo2/writers/AudioStream.h"
#include "Qelvo2/writers/Bitrate.h"
#include "Qelvo2/writers/VideoStream.h"

#include <zar9/filters/Muxers.h>

namespace {

constexpr LONG kBufferMilliseconds = 3000;
constexpr LONG kBestQuality = 100;

// A bitmap's height is negative when its rows run from top to bottom, so -480 becomes 480.
// Widening first keeps std::abs defined for the lowest LONG, which has no positive counterpart in
// 32 bits.
LONG Magnitude(LONG side)
{
    return static_cast<LONG>(std::abs(int64_t{side}));
}

// The type must have a bitmap header, which DescribeVideo checks beforehand. The default frame
// rate serves only when the type's own is not above zero: with 0 in the type and a default of 25,
// the record says 25.
AsfVideoRecord MakeRecord(const CQelvoBECmVideoSettingWMV& settings, const CQVMediaType& type, double defaultFrameRate)
{
    AsfVideoRecord record{
        .size = sizeof record,
        .encode = !settings.bUseExternalEncoder,
        .subtype = settings.guidEncoder,
        .bitrate = BitsPerSecond(settings.iBitrate.value),
        .bufferWindow = kBufferMilliseconds,
        .quality = kBestQuality,
        .frameRate = type.GetFrameRate() > 0 ? type.GetFrameRate() : defaultFrameRate,
        .width = Magnitude(type.GetBitmapInfoHeader()->biWidth),
        .height = Magnitude(type.GetBitmapInfoHeader()->biHeight),
        .aspectX = type.GetAspectX(),
        .aspectY = type.GetAspectY(),
        .keyFrameInterval = settings.iKFInterval.value,
    };
    // Extra data that does not fit is left out whole, since a truncated piece would be of no use
    // to a decoder.
    if (type.GetExtraDataSize() <= sizeof record.extraData) {
        record.extraDataSize = type.GetExtraDataSize();
        std::copy_n(type.GetExtraData(), record.extraDataSize, record.extraData);
    }
    return record;
}

AsfAudioRecord MakeRecord(const CQelvoBECmAudioSettingsWMAEncoder& settings)
{
    constexpr WORD kWindowsMediaAudio3 = 0x0162;
    constexpr WORD kBlockAlign = 5945;
    // The format has no bytes beyond the plain WAVEFORMATEX. Its data rate is in bytes, so 128000
    // bits per second become 16000.
    return {
        .size = sizeof(AsfAudioRecord),
        .encode = !settings.bUseExternalEncoder,
        .subtype = settings.guidEncoder,
        .bufferWindow = kBufferMilliseconds,
        .formatSize = sizeof(WAVEFORMATEX),
        .format{
            .formatTag = kWindowsMediaAudio3,
            .channels = static_cast<WORD>(settings.GetChannelCount()),
            .samplesPerSecond = static_cast<DWORD>(settings.GetSampleRate()),
            .bytesPerSecond = static_cast<DWORD>(BitsPerSecond(settings.vBitrate.GetCurrentValue())) / 8,
            .blockAlign = kBlockAlign,
            .bitsPerSample = 16,
        },
    };
}

/// Null for a container that is not this writer's.
const wchar_t* ExtensionOf(Container container)
{
    switch (container) {
    case Container::Wmv: return L".wmv";
    case Container::Asf:
    case Container::Nintendo: return L".asf";
    default: return nullptr;
    }
}

} // namespace

CQelvoBEWmfWriter::CQelvoBEWmfWriter(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEWmfWriter", parent, result)
{}

HRESULT CQelvoBEWmfWriter::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(CreateWithMuxer(settings, component::kAsfWriter, L"ZAR9 ASF/WMF Writer"));
    // The pointer is not kept. The query makes Create fail at once with a muxer that
    // MakeCommonWMFProfile could not use later.
    ComPtr<IZAR9AsfWriterProfile> profile;
    RETURN_IF_FAILED_TRACED(Muxer().As(profile));

    const wchar_t* extension = ExtensionOf(GetContainer());
    RETURN_HR_IF(E_INVALIDARG, !extension);
    m_extension = extension;
    return SetSizeLimit();
}

HRESULT CQelvoBEWmfWriter::Validate()
{
    const AutoLock lock(m_lock);
    // DescribeVideo takes the front of this list without a check, so a writer without a video
    // stream must not get as far as connecting.
    return ValidateThat(m_videoStreams.size() == 1);
}

HRESULT CQelvoBEWmfWriter::Abort()
{
    RETURN_IF_NULL(Muxer());
    const auto control = Muxer().TryAs<IZAR9AsfWriterControl>();
    // A muxer without the control interface is not interrupted, and S_FALSE tells the caller so.
    RETURN_HR_IF(S_FALSE, !control);
    control->Interrupt();
    return S_OK;
}

HRESULT CQelvoBEWmfWriter::ConnectStreams(const IZAR9Connection& connections, Pass pass)
{
    RETURN_HR_IF(E_INVALIDARG, !ExtensionOf(GetContainer()));
    // A failure here returns before the base class has connected anything.
    RETURN_IF_FAILED(MakeCommonWMFProfile(connections));
    return CQelvoBEBaseWriter::ConnectStreams(connections, pass);
}

HRESULT CQelvoBEWmfWriter::ConnectVideoToMuxer(IPin* output, IPin* muxerPin, const CQVMediaType& sourceType)
{
    return ConnectPins(output, muxerPin, FilterGraph(), sourceType.OrNull());
}

HRESULT CQelvoBEWmfWriter::MakeCommonWMFProfile(const IZAR9Connection& connections)
{
    ComPtr<IZAR9AsfWriterProfile> profile;
    RETURN_IF_FAILED(Muxer().As(profile));
    // The profile is rebuilt on each call; without clearing, connecting again would add the same
    // streams a second time.
    RETURN_IF_FAILED(profile->ClearStreams());
    RETURN_IF_FAILED(DescribeVideo(*profile, connections));
    RETURN_IF_FAILED(DescribeAudio(*profile, connections));

    ULONG count = 0;
    RETURN_IF_FAILED(profile->GetStreamCount(&count));
    // An empty profile is an error only for WMV. The other two containers may hold nothing but
    // streams that arrive encoded.
    return count > 0 || GetContainer() != Container::Wmv ? S_OK : E_INVALIDARG;
}

/// ASF and Nintendo also carry video of other encoders, which is no concern of the profile.
HRESULT CQelvoBEWmfWriter::DescribeVideo(IZAR9AsfWriterProfile& profile, const IZAR9Connection& connections)
{
    // Without Windows Media settings, ASF and Nintendo skip the video with S_FALSE, which the
    // caller does not treat as a failure, while WMV fails at the null check.
    const auto* settings = m_videoStreams.front()->GetSettings()->GetChosen<CQelvoBECmVideoSettingWMV>();
    RETURN_HR_IF(S_FALSE, !settings && GetContainer() != Container::Wmv);
    RETURN_IF_NULL(settings);

    ComPtr<IPin> pin;
    CQVMediaType type;
    // The results of both lookups are ignored; a source that yields no usable video type is caught
    // by the missing bitmap header.
    connections.GetConnection(pin, type, nullptr, MEDIATYPE_Video, 0);
    GetPinFirstMediaType(pin.Get(), type);
    RETURN_HR_IF(E_INVALIDARG, !type.GetBitmapInfoHeader());
    return profile.AddVideoStream(MakeRecord(*settings, type, m_settings->dFrameRate.value));
}

HRESULT CQelvoBEWmfWriter::DescribeAudio(IZAR9AsfWriterProfile& profile, const IZAR9Connection& connections)
{
    for (uint32_t index = 0; index < m_audioStreams.size(); ++index) {
        const auto* settings = m_audioStreams[index]->GetWindowsMediaSettings();
        // Streams and audio connections are matched by index. With three Windows Media streams and
        // two connections, streams 0 and 1 are described and stream 2 is passed over. A stream
        // with other settings is only traced, as it needs no place in the profile.
        if (!settings)
            TraceText("CQelvoBEWmfWriter::MakeCommonWMFProfile() Audio stream[%d] is empty, continue...", int(index));
        else if (index < connections.GetCount(MEDIATYPE_Audio))
            RETURN_IF_FAILED(profile.AddAudioStream(MakeRecord(*settings)));
    }
    return S_OK;
}
