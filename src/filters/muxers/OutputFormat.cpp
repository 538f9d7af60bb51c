#include "filters/muxers/OutputFormat.h"

#include <algorithm>

int64_t Overhead::FileSize(int64_t bytes, int64_t packets, double seconds) const
{
    constexpr int64_t kHeaderBytes = 32 << 10;
    const int64_t content = bytes + bytes * percent / 100 + packets * perPacket + int64_t(seconds * perSecond);
    return kHeaderBytes + std::max(content, int64_t((seconds + 1) * paddedRate));
}

bool OutputFormat::Holds(AVCodecID codec) const
{
    const AVOutputFormat* found = av_guess_format(muxer, nullptr, nullptr);
    if (!found || codec == AV_CODEC_ID_NONE)
        return false;
    return codecs.empty() ? avformat_query_codec(found, codec, FF_COMPLIANCE_NORMAL) == 1
                          : std::ranges::find(codecs, codec) != codecs.end();
}

namespace {

// clang-format off
constexpr AVCodecID kFlvCodecs[] = {
    AV_CODEC_ID_FLV1, AV_CODEC_ID_H264, AV_CODEC_ID_VP6F, AV_CODEC_ID_VP6A,
    AV_CODEC_ID_MP3, AV_CODEC_ID_AAC, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_ADPCM_SWF, AV_CODEC_ID_NELLYMOSER,
};
constexpr AVCodecID kDiscCodecs[] = {
    AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO,
    AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, AV_CODEC_ID_AC3, AV_CODEC_ID_DTS, AV_CODEC_ID_PCM_S16BE, AV_CODEC_ID_PCM_DVD,
};
constexpr AVCodecID kProgramCodecs[] = {
    AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MPEG4, AV_CODEC_ID_H264,
    AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, AV_CODEC_ID_AC3, AV_CODEC_ID_DTS, AV_CODEC_ID_PCM_S16BE, AV_CODEC_ID_PCM_DVD,
};
constexpr AVCodecID kTransportCodecs[] = {
    AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MPEG4, AV_CODEC_ID_H264, AV_CODEC_ID_HEVC,
    AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, AV_CODEC_ID_AC3, AV_CODEC_ID_EAC3, AV_CODEC_ID_DTS, AV_CODEC_ID_AAC,
    AV_CODEC_ID_AAC_LATM,
};
// clang-format on
constexpr AVCodecID kMpegAudioCodecs[] = {AV_CODEC_ID_MP1, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3};
constexpr AVCodecID kOggCodecs[] = {AV_CODEC_ID_VORBIS, AV_CODEC_ID_FLAC, AV_CODEC_ID_OPUS};
constexpr AVCodecID kWmaCodecs[] = {AV_CODEC_ID_WMAV1, AV_CODEC_ID_WMAV2, AV_CODEC_ID_WMAPRO, AV_CODEC_ID_WMALOSSLESS};
constexpr AVCodecID kFlacCodecs[] = {AV_CODEC_ID_FLAC};

constexpr Overhead kIndexed = {.perPacket = 40, .perSecond = 1500};
constexpr Overhead kHinted = {.percent = 5, .perPacket = 200};
constexpr Overhead kInPacks = {.percent = 4, .perPacket = 40, .perSecond = 1000};
constexpr Overhead kInSectors = {.percent = 4, .perPacket = 40, .perSecond = 24'000};
constexpr Overhead kVcdSectors = {.percent = 4, .perPacket = 40, .paddedRate = 176'400};
constexpr Overhead kInTransportPackets = {.percent = 3, .perPacket = 230, .perSecond = 8000};

} // namespace

// clang-format off
namespace output_format {

using enum FormatFamily;

const OutputFormat kAvi = {"avi", Avi,   "", {},         kIndexed};
const OutputFormat kAsf = {"asf", Asf,   "", {},         kInPacks};
const OutputFormat kFlv = {"flv", Plain, "", kFlvCodecs, kIndexed};

const OutputFormat kMp4          = {"mp4", Plain, "",                 {}, kIndexed};
const OutputFormat kMp4WithHints = {"mp4", Plain, "movflags=rtphint", {}, kHinted};
const OutputFormat k3gpp         = {"3gp", Plain, "",                 {}, kIndexed};
const OutputFormat k3gpp2        = {"3g2", Plain, "",                 {}, kIndexed};
const OutputFormat kPsp          = {"psp", Plain, "",                 {}, kIndexed};
// The MP4 muxer lacks AMR, and the PSP muxer insists on one stream of each kind.
const OutputFormat kMp4WithAmr          = {"3gp", Plain, "brand=isom", {}, kIndexed};
const OutputFormat kPspWithOtherStreams = {"mp4", Plain, "brand=MSNV", {}, kIndexed};

const OutputFormat kMpeg1           = {"mpeg",   Mpeg, "",                                kProgramCodecs,   kInPacks};
// The DVD muxer begins a pack at each key frame. The VOB muxer can split a key frame's headers from its picture across
// two packets and then gives the picture no time of its own, which readers take from the picture after it.
const OutputFormat kMpeg2           = {"dvd",    Mpeg, "",                                kProgramCodecs,   kInPacks};
const OutputFormat kVcd             = {"vcd",    Mpeg, "packetsize=2324",                 kDiscCodecs,      kVcdSectors};
const OutputFormat kSvcd            = {"svcd",   Mpeg, "packetsize=2324",                 kDiscCodecs,      kInPacks};
// A Video CD is read at 75 sectors a second, each a pack of its own, and its readers drop what follows a sector without
// a pack header; the plain muxer heads only some. So an MVCD is padded to that rate as well and takes as much room a
// second as a VCD.
const OutputFormat kMvcd            = {"vcd",    Mpeg, "packetsize=2324",                 kDiscCodecs,      kVcdSectors};
const OutputFormat kDvd             = {"dvd",    Mpeg, "packetsize=2048:muxrate=10080000", kDiscCodecs,      kInSectors};
const OutputFormat kTransportStream = {"mpegts", Mpeg, "",                                kTransportCodecs, kInTransportPackets};

const OutputFormat kMpegAudio = {"mp3",  MpegAudio, "id3v2_version=3", kMpegAudioCodecs};
const OutputFormat kOgg       = {"ogg",  Plain,     "",                kOggCodecs};
const OutputFormat kWma       = {"asf",  Plain,     "",                kWmaCodecs};
const OutputFormat kWave      = {"wav",  Plain,     "rf64=auto"};
const OutputFormat kFlac      = {"flac", Plain,     "",                kFlacCodecs};

} // namespace output_format
// clang-format on
