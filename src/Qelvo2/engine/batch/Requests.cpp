/*
 * Translates the output streams of a job into requests for the streams that its source has to
 * deliver. Each request names a stream by its selector and gives the uncompressed media type that
 * the chosen encoder is to be fed, or a null type for a stream that is taken as stored. Video and
 * audio share GetChosenEncoder, which tells these two cases apart, while subpictures are requested
 * only as stored. When one of the functions fails, it has added nothing to the list.
 */
#include "Qelvo2/engine/batch/Requests.h"

#include "Qelvo2/engine/job/DestStream.h"
#include "Qelvo2/settings/AudioEncoderSettings.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/MpegSettings.h"

namespace {

// Neither bound is a valid rate itself.
constexpr double kLowestFrameRate = 0.1;
constexpr double kHighestFrameRate = 120.1;

constexpr WORD kBitsPerSample = 16;

StreamSelector SelectorOf(const CQelvoBEDestStream& stream)
{
    // Held while the ID is read, since the stream may be shared.
    const auto lock = stream.Lock();
    StreamSelector selector;
    selector.FromInt(stream.lStreamID);
    return selector;
}

/// 0 keeps the source's.
REFERENCE_TIME FrameTimeOf(const CQelvoBECmFileFormatSettings& format)
{
    const double rate = format.dFrameRate.value;
    // Both comparisons are strict. They also keep a rate of 0 away from the division below.
    const bool changes = format.bChangeFrameRate.value && rate > kLowestFrameRate && rate < kHighestFrameRate;
    // The fraction is cut off: 25 frames a second give 400,000 units, and 24 give 416,666.
    return changes ? REFERENCE_TIME(kUnitsPerSecond / rate) : 0;
}

CMediaType VideoTarget(const CVideoEncoderSettings& encoder, const CQelvoBECmFileFormatSettings& format)
{
    // This ratio stays for encoders that are not MPEG, whose settings are not asked for one.
    int32_t aspectX = 1;
    int32_t aspectY = 1;
    if (const auto* mpeg = DomCast<CMpegVideoSettings>(&encoder))
        mpeg->eDisplayAspectRatio.GetAspectRatio(aspectX, aspectY);

    VIDEOINFOHEADER2 header{};
    header.AvgTimePerFrame = FrameTimeOf(format);
    header.dwPictAspectRatioX = aspectX;
    header.dwPictAspectRatioY = aspectY;
    header.bmiHeader.biWidth = encoder.iResize_width.value;
    header.bmiHeader.biHeight = encoder.iResize_height.value;

    CMediaType type(MEDIATYPE_Video, MEDIASUBTYPE_YV12);
    type.SetFormat(FORMAT_VideoInfo2, header);
    return type;
}

CMediaType AudioTarget(const CAudioEncoderSettings& encoder)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(encoder.GetChannelCount());
    format.nSamplesPerSec = encoder.GetSampleRate();
    format.wBitsPerSample = kBitsPerSample;
    // The block size comes first because the byte rate is derived from it. Stereo gives 2 * 16 / 8
    // = 4 bytes a block, and at 48,000 Hz 192,000 bytes a second.
    format.nBlockAlign = format.nChannels * kBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;

    CMediaType type(MEDIATYPE_Audio, MEDIASUBTYPE_PCM);
    type.SetFormat(FORMAT_WaveFormatEx, format);
    return type;
}

/// S_FALSE, and no encoder, for a stream that is wanted as it is stored.
template <class Selection>
HRESULT GetChosenEncoder(const CQelvoBEDestStream& stream, const CPSDOM*& encoder)
{
    // Missing settings and the direct flag both mean that the stream is taken as stored. Settings
    // of another class are an error, and so is a selection without a chosen item.
    RETURN_HR_IF(S_FALSE, !stream.GetStreamSettings());
    const auto* settings = DomCast<Selection>(stream.GetStreamSettings());
    RETURN_HR_IF(E_INVALIDARG, !settings);
    RETURN_HR_IF(S_FALSE, settings->bDirectStream.value);
    encoder = settings->GetChosenItem();
    return encoder ? S_OK : E_POINTER;
}

} // namespace

HRESULT AddVideoRequest(StreamRequestList& requests, const CQelvoBEDestStream& stream,
                        const CQelvoBECmFileFormatSettings& format)
{
    const CPSDOM* chosen = nullptr;
    RETURN_IF_FAILED(GetChosenEncoder<CQelvoBECmVideoSettings>(stream, chosen));
    // S_FALSE passes RETURN_IF_FAILED, so the pointer has to be tested. It is still null when the
    // stream is to stay as stored.
    if (!chosen) {
        requests.AddRequest(MEDIATYPE_Video, SelectorOf(stream), nullptr);
        return S_OK;
    }

    const auto* encoder = DomCast<CVideoEncoderSettings>(chosen);
    RETURN_HR_IF(E_FAIL, !encoder);
    const CMediaType target = VideoTarget(*encoder, format);
    // The target is a local variable, so the pointer to it is good only until this function
    // returns.
    requests.AddRequest(MEDIATYPE_Video, SelectorOf(stream), &target, format.eResizeMode.GetChoiceValue(),
                        format.eImageEnhanceMode.GetChoiceValue());
    return S_OK;
}

HRESULT AddAudioRequest(StreamRequestList& requests, const CQelvoBEDestStream& stream)
{
    const CPSDOM* chosen = nullptr;
    RETURN_IF_FAILED(GetChosenEncoder<CQelvoBECmAudioSettings>(stream, chosen));
    const auto* encoder = DomCast<CAudioEncoderSettings>(chosen);
    // Null alone is no error here, as it stands for a stream taken as stored. Only a chosen item
    // that is no audio encoder is refused.
    RETURN_HR_IF(E_INVALIDARG, chosen && !encoder);

    const CMediaType target = encoder ? AudioTarget(*encoder) : CMediaType();
    requests.AddRequest(MEDIATYPE_Audio, SelectorOf(stream), encoder ? &target : nullptr);
    return S_OK;
}

// A stream that has settings is passed over without an error, so the caller cannot tell from this
// call whether a request was added.
void AddSubpictureRequest(StreamRequestList& requests, const CQelvoBEDestStream& stream)
{
    if (!stream.GetStreamSettings())
        requests.AddRequest(kSubpictureMajorType, SelectorOf(stream), nullptr);
}
