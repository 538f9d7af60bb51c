/*
 * Converts audio stream parameters to DirectShow media types and back. AudioType sends the PCM
 * codecs of kPcmFormats to PcmType, which writes a standard header that other filters can read,
 * and the rest to CodedAudioType, which appends a FormatTrailer with the details that a
 * WAVEFORMATEX cannot hold. ReadAudioType prefers that trailer and otherwise falls back on the
 * standard fields, where PCM has to match a row of the same table.
 */
#include "filters/av/CodecSubtypes.h"
#include "filters/av/FormatBlocks.h"
#include "filters/av/FormatTrailer.h"

#include <algorithm>

namespace {

struct PcmFormat {
    AVCodecID codec;
    WORD tag;
    WORD bits;
    // The sample format after decoding. There is none of 24 bits, so such samples widen to 32.
    AVSampleFormat decoded;
};

constexpr PcmFormat kPcmFormats[] = {
    {AV_CODEC_ID_PCM_U8, WAVE_FORMAT_PCM, 8, AV_SAMPLE_FMT_U8},
    {AV_CODEC_ID_PCM_S16LE, WAVE_FORMAT_PCM, 16, AV_SAMPLE_FMT_S16},
    {AV_CODEC_ID_PCM_S24LE, WAVE_FORMAT_PCM, 24, AV_SAMPLE_FMT_S32},
    {AV_CODEC_ID_PCM_S32LE, WAVE_FORMAT_PCM, 32, AV_SAMPLE_FMT_S32},
    {AV_CODEC_ID_PCM_F32LE, WAVE_FORMAT_IEEE_FLOAT, 32, AV_SAMPLE_FMT_FLT},
    {AV_CODEC_ID_PCM_F64LE, WAVE_FORMAT_IEEE_FLOAT, 64, AV_SAMPLE_FMT_DBL},
};

constexpr int kLargestWord = 0xFFFF;

WAVEFORMATEX HeaderOf(const AVCodecParameters& stream, uint32_t tag)
{
    WAVEFORMATEX wave{};
    // A four-character code does not fit into the 16-bit field. It becomes 0 rather than being cut
    // to a tag that means something else.
    wave.wFormatTag = tag <= kLargestWord ? tag : 0;
    wave.nChannels = stream.ch_layout.nb_channels;
    wave.nSamplesPerSec = stream.sample_rate;
    return wave;
}

// Six channels of 24 bits at 48000 Hz give blocks of 6 * 24 / 8 = 18 bytes and 864000 bytes per
// second.
CMediaType PcmType(const AVCodecParameters& stream, const PcmFormat& format)
{
    WAVEFORMATEX wave = HeaderOf(stream, format.tag);
    wave.wBitsPerSample = format.bits;
    wave.nBlockAlign = wave.nChannels * format.bits / 8;
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;

    CMediaType type(MEDIATYPE_Audio, SubtypeFromCode(format.tag));
    type.lSampleSize = wave.nBlockAlign;
    if (IsPlainPcm(stream)) {
        type.SetFormat(FORMAT_WaveFormatEx, wave);
        return type;
    }

    WAVEFORMATEXTENSIBLE extended{};
    extended.Format = wave;
    extended.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    // Counts the bytes after the WAVEFORMATEX: 40 - 18 = 22.
    extended.Format.cbSize = sizeof extended - sizeof wave;
    extended.Samples.wValidBitsPerSample = format.bits;
    extended.dwChannelMask = stream.ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? DWORD(stream.ch_layout.u.mask) : 0;
    extended.SubFormat = type.subtype;
    type.SetFormat(FORMAT_WaveFormatEx, extended);
    return type;
}

// The mask counts only if it names as many speakers as there are channels: 0x3F has six bits and
// fits six channels. Without a fitting mask, one or two channels get the default layout, while
// more stay unspecified rather than guessed.
void SetSpeakers(AVCodecParameters& stream, int channels, uint64_t speakers)
{
    if (av_popcount64(speakers) == channels) {
        av_channel_layout_from_mask(&stream.ch_layout, speakers);
    } else if (channels <= 2) {
        av_channel_layout_default(&stream.ch_layout, channels);
    } else {
        stream.ch_layout.order = AV_CHANNEL_ORDER_UNSPEC;
        stream.ch_layout.nb_channels = channels;
    }
}

const WAVEFORMATEXTENSIBLE* ExtensionOf(const CMediaType& type)
{
    const auto* extended = type.FormatAs<WAVEFORMATEXTENSIBLE>(FORMAT_WaveFormatEx);
    return extended && extended->Format.wFormatTag == WAVE_FORMAT_EXTENSIBLE ? extended : nullptr;
}

void ReadStandardFields(const CMediaType& type, const WAVEFORMATEX& wave, AVCodecParameters& stream)
{
    const WAVEFORMATEXTENSIBLE* extended = ExtensionOf(type);
    SetSpeakers(stream, wave.nChannels, extended ? extended->dwChannelMask : 0);
    stream.codec_id = CodecOfSubtype(AVMEDIA_TYPE_AUDIO, type.subtype);
    // Widened first, since the product can exceed 32 bits.
    stream.bit_rate = int64_t{wave.nAvgBytesPerSec} * 8;
    stream.block_align = wave.nBlockAlign;
    stream.bits_per_coded_sample = wave.wBitsPerSample;

    const size_t begin = extended ? sizeof *extended : sizeof wave;
    // The extra data follows the header. With a cbSize of 2, a plain header gives bytes 18 to 20.
    // An extensible one with the usual 22 ends at 40, where its own fields end, so nothing is left
    // over. A cbSize that claims more than the block holds is cut at its end.
    const size_t end = std::clamp<size_t>(sizeof wave + wave.cbSize, begin, type.cbFormat);
    SetExtraData(stream, type.FormatBytes().subspan(begin, end - begin));
}

bool ReadPcmFormat(REFGUID subtype, AVCodecParameters& stream)
{
    for (const PcmFormat& format : kPcmFormats) {
        // Relies on ReadStandardFields having stored the sample size. Tag 1 with 24 bits finds
        // AV_CODEC_ID_PCM_S24LE; 20 bits find no row, and the type is refused.
        if (format.tag == subtype.Data1 && format.bits == stream.bits_per_coded_sample) {
            stream.codec_id = format.codec;
            stream.format = format.decoded;
            stream.block_align = stream.ch_layout.nb_channels * format.bits / 8;
            return true;
        }
    }
    return false;
}

} // namespace

CMediaType CodedAudioType(const AVCodecParameters& stream)
{
    CMediaType type(MEDIATYPE_Audio, SubtypeOf(stream));
    type.bFixedSizeSamples = FALSE;

    const uint32_t code = CodeOfSubtype(type.subtype).value_or(UINT32_MAX);
    // A subtype without a 16-bit code, such as COOK, falls back on the RIFF tag.
    WAVEFORMATEX wave = HeaderOf(stream, code <= kLargestWord ? code : RiffTagOf(stream));
    wave.nAvgBytesPerSec = av_clipl_int32(stream.bit_rate / 8);
    wave.nBlockAlign = std::clamp(stream.block_align, 1, kLargestWord);
    wave.wBitsPerSample = stream.bits_per_coded_sample;
    // Covers the extra data but not the trailer behind it. Extra data too long for the field is
    // announced as 0, though the trailer still records its size.
    wave.cbSize = stream.extradata_size <= kLargestWord ? stream.extradata_size : 0;
    FormatTrailer::Write(type, FORMAT_WaveFormatEx, BytesOf(wave), stream, {0, 1});
    return type;
}

CMediaType AudioType(const AVCodecParameters& stream)
{
    const PcmFormat* format = std::ranges::find(kPcmFormats, stream.codec_id, &PcmFormat::codec);
    return format == std::end(kPcmFormats) ? CodedAudioType(stream) : PcmType(stream, *format);
}

bool ReadAudioType(const CMediaType& type, AVCodecParameters& stream)
{
    const auto* wave = type.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx);
    // The cast also refuses rates above INT32_MAX, which would turn negative in sample_rate.
    if (!wave || wave->nChannels == 0 || int32_t(wave->nSamplesPerSec) <= 0)
        return false;
    stream.codec_type = AVMEDIA_TYPE_AUDIO;
    stream.sample_rate = int(wave->nSamplesPerSec);

    if (const auto trailer = FormatTrailer::Read(type)) {
        trailer->ApplyTo(stream, type);
        // The trailer holds the speaker mask but no channel count, so the count comes from the
        // header.
        SetSpeakers(stream, wave->nChannels, trailer->speakers);
        return true;
    }
    ReadStandardFields(type, *wave, stream);
    // An unknown subtype that is not PCM still succeeds, with AV_CODEC_ID_NONE as its codec.
    return !IsPcmSubtype(type.subtype) || ReadPcmFormat(type.subtype, stream);
}

bool IsPcmSubtype(REFGUID subtype)
{
    return subtype == SubtypeFromCode(WAVE_FORMAT_PCM) || subtype == SubtypeFromCode(WAVE_FORMAT_IEEE_FLOAT);
}

bool IsPlainPcm(const AVCodecParameters& stream)
{
    return (stream.codec_id == AV_CODEC_ID_PCM_U8 || stream.codec_id == AV_CODEC_ID_PCM_S16LE) &&
           stream.ch_layout.nb_channels <= 2;
}
