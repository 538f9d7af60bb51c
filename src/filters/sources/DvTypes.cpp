/*
 * Packs what is known of a DV stream into a DVINFO and unpacks one into separate video and audio
 * types. InterleavedDvType writes the bits that DvVideoType and DvAudioType read, so the constants
 * below must serve both directions.
 */
#include "filters/sources/DvTypes.h"

#include "filters/av/MediaTypes.h"

#include <algorithm>

namespace {

// DVINFO holds the last four bytes of some of a frame's auxiliary packs.
constexpr DWORD kNoPack = 0xFFFFFFFF;
constexpr DWORD kFiftyFields = 1 << 21;
constexpr int kSampleRateShift = 27;
constexpr int kDisplayShift = 8;
constexpr DWORD kFieldMask = 7;
constexpr DWORD kWideDisplay = 2;
constexpr DWORD kOlderWideDisplay = 7;

constexpr int kSampleRates[] = {48000, 44100, 32000};
constexpr int kWidth = 720;
constexpr int kPalHeight = 576;
constexpr int kNtscHeight = 480;

} // namespace

CMediaType InterleavedDvType(const Tracks& tracks)
{
    const AVCodecParameters& video = *tracks.front().codec;
    // 9/8 lies between the widest pixel of a 4:3 picture, 16/15 in PAL, and the narrowest of a
    // 16:9 one, 32/27 in NTSC.
    const bool isWide = av_cmp_q(video.sample_aspect_ratio, {9, 8}) > 0;
    DVINFO info{};
    info.dwDVVAuxSrc = video.height == kPalHeight ? kFiftyFields : 0;
    info.dwDVVAuxCtl = isWide ? kWideDisplay << kDisplayShift : 0;
    info.dwDVAAuxSrc = info.dwDVAAuxSrc1 = kNoPack;
    if (const auto audio = std::ranges::find_if(tracks, &Track::IsAudio); audio != tracks.end()) {
        // A rate that is not in the table gives index 3, which DvAudioType reads as no sound.
        const auto rate = DWORD(std::ranges::find(kSampleRates, audio->codec->sample_rate) - kSampleRates);
        info.dwDVAAuxSrc = info.dwDVVAuxSrc | rate << kSampleRateShift;
    }

    CMediaType type(MEDIATYPE_Interleaved, MEDIASUBTYPE_dvsd);
    type.SetFormat(FORMAT_DvInfo, info);
    return type;
}

CMediaType DvVideoType(const DVINFO& info)
{
    const bool isPal = info.dwDVVAuxSrc & kFiftyFields;
    const DWORD display = info.dwDVVAuxCtl >> kDisplayShift & kFieldMask;
    // A missing pack is all ones, so its display field also reads 7; the second test keeps it from
    // passing for a wide picture.
    const bool isWide = display == kWideDisplay || (display == kOlderWideDisplay && info.dwDVVAuxCtl != kNoPack);

    const CodecParametersPtr video = NewCodecParameters();
    video->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codec_id = AV_CODEC_ID_DVVIDEO;
    video->width = kWidth;
    video->height = isPal ? kPalHeight : kNtscHeight;
    video->field_order = AV_FIELD_BB;
    // Turns the shape of the picture into that of a pixel: a wide PAL picture has 16/9 × 576/720 =
    // 64/45.
    video->sample_aspect_ratio = av_mul_q(isWide ? AVRational{16, 9} : AVRational{4, 3}, {video->height, kWidth});
    return ToMediaType(*video, isPal ? AVRational{25, 1} : AVRational{30000, 1001});
}

std::optional<CMediaType> DvAudioType(const DVINFO& info)
{
    // kNoPack yields 7 here, past the end of the table, so frames without an audio pack get no
    // type.
    const DWORD rate = info.dwDVAAuxSrc >> kSampleRateShift & kFieldMask;
    if (rate >= std::size(kSampleRates))
        return std::nullopt;

    const CodecParametersPtr audio = NewCodecParameters();
    audio->codec_type = AVMEDIA_TYPE_AUDIO;
    audio->codec_id = AV_CODEC_ID_PCM_S16LE;
    audio->sample_rate = kSampleRates[rate];
    av_channel_layout_default(&audio->ch_layout, 2);
    return ToMediaType(*audio);
}
