// The filter module reads what Debian's FFmpeg reads. This suite links the FFmpeg libraries that the module links:
// on Linux Debian's own, on Windows the static ones that scripts/windows-libraries.sh builds, so that their lists of
// decoders and demuxers are the module's. Debian's lists come from its ffmpeg program.
#include "support/media/Tools.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <map>
#include <set>
#include <sstream>

namespace {

using Names = std::set<std::string>;
using Reasons = std::map<std::string, std::string, std::less<>>;

/// Decoders that Debian's FFmpeg has and the Windows build leaves out, by the end of their name or by name.
const Reasons kDecoderSuffixesLeftOut = {
    {"_cuvid", "decodes on NVIDIA's graphics cards"},
    {"_qsv", "decodes on Intel's graphics"},
    {"_v4l2m2m", "decodes in a Linux video device"},
};
const Reasons kDecodersLeftOut = {
    {"libaom-av1", "needs libaom; libdav1d decodes AV1"},
    {"libopenjpeg", "needs OpenJPEG; FFmpeg's own jpeg2000 decodes it"},
    {"libvpx", "needs libvpx; FFmpeg's own vp8 decodes it"},
    {"libvpx-vp9", "needs libvpx; FFmpeg's own vp9 decodes it"},
    {"libgsm", "needs libgsm; FFmpeg's own gsm decodes it"},
    {"libgsm_ms", "needs libgsm; FFmpeg's own gsm_ms decodes it"},
    {"libopus", "needs libopus; FFmpeg's own opus decodes it"},
    {"libjxl", "needs libjxl, for JPEG XL pictures"},
    {"librsvg", "needs librsvg, for SVG drawings"},
    {"libcodec2", "needs libcodec2, for a radio speech codec"},
    {"libspeex", "needs libspeex"},
    {"libopencore_amrwb", "needs opencore's AMR-WB decoder; FFmpeg's own amrwb decodes it"},
    {"libaribb24", "needs libaribb24, for Japanese broadcast captions"},
    {"libzvbi_teletextdec", "needs libzvbi, for teletext subtitles"},
};

/// Demuxers that Debian's FFmpeg has and the Windows build leaves out. Its devices, which it lists as demuxers too,
/// are left out all.
const Reasons kDemuxersLeftOut = {
    {"rtp", "reads from the network"},
    {"rtsp", "reads from the network"},
    {"sdp", "describes streams on the network"},
    {"sap", "reads from the network"},
    {"libgme", "needs libgme, for game music"},
    {"libopenmpt", "needs libopenmpt, for tracker music"},
    {"dash", "needs libxml2, and reads from the network"},
    {"imf", "needs libxml2"},
    {"avisynth", "runs AviSynth scripts"},
    {"vapoursynth", "runs VapourSynth scripts"},
};

/// The names in the second column of ffmpeg's list, below its line of dashes.
Names Listed(const std::string& option)
{
    std::istringstream lines(RunCommand("ffmpeg -hide_banner " + option).output);
    Names names;
    bool listing = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string flags;
        std::string name;
        words >> flags >> name;
        if (listing && !name.empty())
            names.insert(name);
        listing = listing || flags.starts_with("--");
    }
    return names;
}

Names OurDecoders()
{
    Names names;
    void* cursor = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&cursor))
        if (av_codec_is_decoder(codec))
            names.insert(codec->name);
    return names;
}

Names OurDemuxers()
{
    Names names;
    void* cursor = nullptr;
    while (const AVInputFormat* format = av_demuxer_iterate(&cursor))
        names.insert(format->name);
    return names;
}

bool HasSuffixLeftOut(const std::string& name)
{
    for (const auto& [suffix, reason] : kDecoderSuffixesLeftOut)
        if (name.ends_with(suffix))
            return true;
    return false;
}

/// What Debian's list has and ours lacks, without the gaps that are named.
Names Gaps(const Names& debians, const Names& ours, const Reasons& leftOut, const Names& alsoLeftOut = {})
{
    Names gaps;
    for (const std::string& name : debians)
        if (!ours.contains(name) && !leftOut.contains(name) && !alsoLeftOut.contains(name) && !HasSuffixLeftOut(name))
            gaps.insert(name);
    return gaps;
}

std::string Joined(const Names& names)
{
    std::string text;
    for (const std::string& name : names)
        text += " " + name;
    return text;
}

TEST(Reads, EveryDecoderOfDebiansFfmpegButThoseNamedWithTheirReason)
{
    const Names debians = Listed("-decoders");
    ASSERT_GT(debians.size(), 400u);
    const Names gaps = Gaps(debians, OurDecoders(), kDecodersLeftOut);
    EXPECT_TRUE(gaps.empty()) << "decoders that only Debian's FFmpeg has:" << Joined(gaps);
}

TEST(Reads, EveryDemuxerOfDebiansFfmpegButThoseNamedWithTheirReason)
{
    const Names debians = Listed("-demuxers");
    ASSERT_GT(debians.size(), 300u);
    const Names gaps = Gaps(debians, OurDemuxers(), kDemuxersLeftOut, Listed("-devices"));
    EXPECT_TRUE(gaps.empty()) << "demuxers that only Debian's FFmpeg has:" << Joined(gaps);
}

} // namespace
