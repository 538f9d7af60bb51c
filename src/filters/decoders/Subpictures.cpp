/*
 * Decodes DVD subpictures as they arrive and draws them into the pictures of their time. OnUnit
 * decodes and queues them in m_waiting; BlendInto, on the pictures' thread, gets the one that is
 * due from OnShowAt. m_waitingMutex guards the queue between the two threads. The shared pointer
 * keeps a subpicture alive while it is drawn, even if Reset clears the queue meanwhile.
 */
#include "filters/decoders/Subpictures.h"

#include "filters/av/Decoding.h"
#include "filters/av/MediaTypes.h"
#include "filters/av/Pictures.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int64_t kUnitsPerMillisecond = kUnitsPerSecond / 1000;
constexpr int kOpaque = 255;

struct Ink {
    int alpha;
    std::array<int, 3> yuv;
};

/// BT.601 with limited range, as on a DVD.
Ink InkOf(uint32_t argb)
{
    const int red = argb >> 16 & 0xFF;
    const int green = argb >> 8 & 0xFF;
    const int blue = argb & 0xFF;
    // White, with 255 in each colour, gives a luma of 219 + 16 = 235 and 128 for both chroma
    // values; black gives 16 and 128.
    return {int(argb >> 24),
            {((66 * red + 129 * green + 25 * blue + 128) >> 8) + 16,
             ((-38 * red - 74 * green + 112 * blue + 128) >> 8) + 128,
             ((112 * red - 94 * green - 18 * blue + 128) >> 8) + 128}};
}

void DrawPoint(AVFrame& picture, int x, int y, const Ink& ink)
{
    // Chroma has half the resolution both ways, so only points with even x and y write it: (2, 2)
    // sets chroma sample (1, 1), while (3, 2) changes luma alone.
    const int planes = (x | y) & 1 ? 1 : 3;
    for (int plane = 0; plane < planes; ++plane) {
        const int shift = plane > 0;
        uint8_t& value = picture.data[plane][(y >> shift) * picture.linesize[plane] + (x >> shift)];
        // Alpha 255 replaces the value and 0 keeps it. Ink of 235 at alpha 128 over 16 gives
        // (30080 + 2032) / 255 = 125.
        value = uint8_t((ink.yuv[plane] * ink.alpha + value * (kOpaque - ink.alpha)) / kOpaque);
    }
}

void Draw(AVFrame& picture, const AVSubtitleRect& area)
{
    if (!area.data[0] || !area.data[1])
        return;
    // Entries past nb_colors stay zero, which is transparent, so any index byte finds an entry.
    std::array<uint32_t, AVPALETTE_COUNT> palette{};
    std::memcpy(palette.data(), area.data[1], size_t(area.nb_colors) * sizeof(uint32_t));

    // The area is clipped to the picture: one that begins at x = -4 is drawn from x = 0 with its
    // fifth column.
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, picture.height); ++y) {
        const uint8_t* row = area.data[0] + (y - area.y) * area.linesize[0];
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, picture.width); ++x)
            DrawPoint(picture, x, y, InkOf(palette[row[x - area.x]]));
    }
}

} // namespace

bool Subpictures::Accepts(const CMediaType& type)
{
    return CodecOf(type) == AV_CODEC_ID_DVD_SUBTITLE;
}

HRESULT Subpictures::BlendInto(FramePtr& picture)
{
    const auto subpicture = OnShowAt(picture->pts);
    if (!subpicture)
        return S_OK;
    // DrawPoint writes 8-bit planar 4:2:0 only.
    RETURN_IF_FAILED(Scaler({picture->width, picture->height, AV_PIX_FMT_YUV420P}).Convert(picture));
    // The codec may still hold this buffer as a reference, and drawing into it would carry over
    // into later pictures.
    RETURN_IF_AV_FAILED(av_frame_make_writable(picture.get()));
    for (const AVSubtitleRect* area : std::span(subpicture->rects, subpicture->num_rects))
        Draw(*picture, *area);
    return S_OK;
}

HRESULT Subpictures::OnStart()
{
    RETURN_IF_FAILED(Reset());
    return CUnitInputPin::OnStart();
}

HRESULT Subpictures::Reset()
{
    const std::lock_guard lock(m_waitingMutex);
    m_waiting.clear();
    m_packetTime = 0;
    // Without a usable type there is nothing to decode, and the start still succeeds.
    const CodecParametersPtr stream = ToCodecParameters(Type());
    return stream ? OpenDecoder(*stream, m_decoder) : S_OK;
}

HRESULT Subpictures::OnUnit(Unit unit)
{
    if (unit.IsEnd() || unit.packet->size == 0)
        return S_OK;
    // Of a subpicture in several packets, only the first has a time.
    if (unit.packet->pts != AV_NOPTS_VALUE)
        m_packetTime = unit.packet->pts;

    const auto subpicture = std::make_shared<Subpicture>();
    int visible = 0;
    // A damaged subpicture is skipped without failing the stream.
    if (avcodec_decode_subtitle2(m_decoder.get(), subpicture.get(), &visible, unit.packet.get()) < 0)
        return S_OK;

    // One that shows nothing still ends the one before it.
    subpicture->start = av_sat_add64(m_packetTime, subpicture->start_display_time * kUnitsPerMillisecond);
    // Without a later end time, stop stays at kEndless and the subpicture shows until the next one
    // starts.
    if (subpicture->end_display_time > subpicture->start_display_time)
        subpicture->stop = av_sat_add64(m_packetTime, subpicture->end_display_time * kUnitsPerMillisecond);
    const std::lock_guard lock(m_waitingMutex);
    m_waiting.push_back(subpicture);
    return S_OK;
}

std::shared_ptr<const Subpictures::Subpicture> Subpictures::OnShowAt(int64_t time)
{
    const std::lock_guard lock(m_waitingMutex);
    // With starts at 1, 3 and 5 s, a picture at 4 s drops the first and finds the second. Dropped
    // ones are gone, so times may step back only after a Reset.
    while (m_waiting.size() > 1 && m_waiting[1]->start <= time)
        m_waiting.pop_front();
    const bool isOnShow = !m_waiting.empty() && m_waiting[0]->start <= time && time < m_waiting[0]->stop;
    return isOnShow ? m_waiting[0] : nullptr;
}
