// Fractions in these descriptions are written as quotients, since the host's locale decides what printf makes of a
// point.
#include "filters/transforms/Effects.h"

#include "filters/av/MediaTypes.h"
#include "filters/transforms/Placement.h"
#include "platform/support/Text.h"

#include <algorithm>

namespace {

int Clamped(int64_t value, int low, int high)
{
    return int(std::clamp<int64_t>(value, low, high));
}

std::string Fit(const Shape& picture, const Shape& frame, VideoResizeMode mode)
{
    const auto [from, to] = PlacePicture(picture, frame, mode).front();
    // `pad` works in whole chroma samples, so it gets an even size that `crop` then takes back.
    return FormatText("crop=%d:%d:%d:%d:exact=1,scale=%d:%d,pad=%d:%d:%d:%d,crop=%d:%d:0:0:exact=1", from.width,
                      from.height, from.left, from.top, to.width, to.height, FFALIGN(frame.width, 2),
                      FFALIGN(frame.height, 2), to.left, to.top, frame.width, frame.height);
}

} // namespace

MediaTypes CDeinterlacer::OutputTypes()
{
    const CodecParametersPtr stream = InputStream();
    stream->field_order = AV_FIELD_PROGRESSIVE;
    return {ToMediaType(*stream, InputFrameRate())};
}

STDMETHODIMP CVideoEnhancer::SetEnhancement(DWORD strength, DWORD flags, LONG, LONG, LONG, LONG)
{
    Store(m_strength, strength);
    return Store(m_flags, flags);
}

std::string CVideoEnhancer::DescribeChain(const AVCodecParameters&)
{
    const int percent = Clamped(m_strength, 0, 200);
    std::string chain = "null";
    // Averaging over some seconds keeps the colours from pumping. The balance goes first: it measures the darkest
    // and the brightest pixel, and the halos of sharpening would leave it less to stretch.
    if (percent > 0 && m_flags & kEnhanceColorBalance)
        chain += FormatText(",normalize=smoothing=100:strength=%d/200", percent);
    if (percent > 0 && m_flags & kEnhanceDetail)
        chain += FormatText(",unsharp=luma_amount=%d/125", percent);
    return chain;
}

std::string CVideoRotator::DescribeChain(const AVCodecParameters& input)
{
    const Shape frame = {input.width, input.height, DisplayAspectOf(input)};
    const Shape turned = {frame.height, frame.width, 1 / frame.aspect};
    const std::string fit = Fit(turned, frame, m_crops ? VideoResizeMode::Cut : VideoResizeMode::Letterbox);
    switch (m_quarterTurns) {
    case 1: return "transpose=clock," + fit;
    case 2: return "hflip,vflip";
    case 3: return "transpose=cclock," + fit;
    default: return "null";
    }
}

std::string CVideo3D::DescribeChain(const AVCodecParameters& input)
{
    constexpr const char* kAnaglyphs[] = {"arbg", "argg", "arcg", "arch", "arcc", "agmg", "agmc", "aybc", "arcd"};
    constexpr int kMaxFrameOffset = 15;
    constexpr int kWidthsPerStep = 200;

    const int shift = std::max(input.width * (Clamped(m_depth, 0, 20) + 2) / kWidthsPerStep / 2, 1) * 2;
    const int lag = Clamped(m_frameOffset, 0, kMaxFrameOffset);
    std::string oldestOnly = "1";
    for (int i = 0; i < lag; ++i)
        oldestOnly += " 0";

    return FormatText("lutyuv=y=val+%d,format=gbrp,split[left][copy];"
                      "[copy]tmix=frames=%d:weights='%s',pad=iw+%d:ih:%d:0,crop=%d:ih:0:0[right];"
                      "[left][right]hstack,stereo3d=%s:%s",
                      Clamped(m_brightness, -100, 100), lag + 1, oldestOnly.c_str(), shift, shift, input.width,
                      m_flips ? "sbsr" : "sbsl", kAnaglyphs[Clamped(m_mode, 0, std::size(kAnaglyphs) - 1)]);
}

std::string CVideoStabiliser::DescribeChain(const AVCodecParameters&)
{
    constexpr int kReachPerStep = 16;
    const int reach = kReachPerStep * Clamped(m_strength, 1, 4);
    return FormatText("deshake=rx=%d:ry=%d:search=%s:edge=%s", reach, reach, m_isFast ? "less" : "exhaustive",
                      m_resizes ? "mirror,crop=iw*15/16:ih*15/16" : "blank");
}
