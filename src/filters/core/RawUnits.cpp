/*
 * Converts a unit's raw content in place between a frame and a packet laid out as the media type
 * says. ToPacket keeps no state: it repacks a picture, or shares the buffer of a sound. ToFrame
 * sends packets through a decoder that is opened at the first one and kept for the rest of the
 * stream along with the running end time, so packets must come in stream order.
 */
#include "filters/core/RawUnits.h"

#include "filters/av/Decoding.h"
#include "filters/av/MediaTypes.h"
#include "filters/av/Sounds.h"

#include <algorithm>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {

HRESULT PackPicture(AVFrame& picture, AVPacket& packet)
{
    const auto pixels = AVPixelFormat(picture.format);
    const bool isBitmap = av_pix_fmt_desc_get(pixels)->flags & AV_PIX_FMT_FLAG_RGB;
    if (isBitmap) {
        // The packet holds bitmap rows bottom first. Starting at the last row with a negative
        // stride makes the copy below turn the picture over without moving pixels in the frame.
        picture.data[0] += ptrdiff_t(picture.linesize[0]) * (picture.height - 1);
        picture.linesize[0] = -picture.linesize[0];
    } else if (pixels == AV_PIX_FMT_YUV420P) {
        // The second chroma plane goes first in the packet.
        std::swap(picture.data[1], picture.data[2]);
        std::swap(picture.linesize[1], picture.linesize[2]);
    }

    // Bitmap rows fill whole DWORDs: 5 pixels of 3 bytes take 16 bytes, not 15. The copy does not
    // write the extra bytes, hence the zeros.
    const int rowAlignment = isBitmap ? sizeof(DWORD) : 1;
    const int bytes = av_image_get_buffer_size(pixels, picture.width, picture.height, rowAlignment);
    RETURN_IF_AV_FAILED(av_new_packet(&packet, bytes));
    if (isBitmap)
        std::fill_n(packet.data, bytes, 0);
    return ResultFromAv(av_image_copy_to_buffer(packet.data, bytes, picture.data, picture.linesize, pixels,
                                                picture.width, picture.height, rowAlignment));
}

/// PCM between filters is interleaved, so the packet can share the frame's bytes.
HRESULT PackSound(const AVFrame& sound, AVPacket& packet)
{
    const auto samples = AVSampleFormat(sound.format);
    packet.buf = Allocated(av_buffer_ref(sound.buf[0]));
    packet.data = sound.data[0];
    packet.size = av_samples_get_buffer_size(nullptr, sound.ch_layout.nb_channels, sound.nb_samples, samples, 1);
    return ResultFromAv(packet.size);
}

} // namespace

HRESULT RawUnits::ToPacket(Unit& unit)
{
    const FramePtr frame = std::move(unit.frame);
    if (!frame)
        return S_OK;

    unit.packet = NewPacket();
    AVPacket& packet = *unit.packet;
    RETURN_IF_FAILED(frame->width > 0 ? PackPicture(*frame, packet) : PackSound(*frame, packet));
    packet.pts = packet.dts = frame->pts;
    packet.duration = frame->pkt_duration;
    packet.flags = AV_PKT_FLAG_KEY;
    return S_OK;
}

HRESULT RawUnits::ToFrame(Unit& unit)
{
    if (!unit.packet || !IsRaw(m_type))
        return S_OK;
    const PacketPtr packet = std::move(unit.packet);
    if (!m_decoder) {
        const CodecParametersPtr stream = ToCodecParameters(m_type);
        RETURN_HR_IF(VFW_E_INVALIDMEDIATYPE, !stream);
        RETURN_IF_FAILED(OpenDecoder(*stream, m_decoder));
    }

    FramePtr frame = NewFrame();
    // An empty packet would tell the decoder that the stream has ended, and it would refuse what
    // follows.
    if (packet->size == 0 || avcodec_send_packet(m_decoder.get(), packet.get()) < 0 ||
        avcodec_receive_frame(m_decoder.get(), frame.get()) < 0)
        return S_FALSE;

    // A frame without a time begins where the last one ended: after 400000 with a duration of
    // 400000 comes 800000.
    frame->pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? m_nextTime : frame->best_effort_timestamp;
    if (frame->nb_samples > 0)
        frame->pkt_duration = SoundFormat::Of(*frame).TimeOf(frame->nb_samples);
    else if (frame->pkt_duration <= 0)
        frame->pkt_duration = FrameDurationAt(FrameRateOf(m_type));
    m_nextTime = av_sat_add64(frame->pts, frame->pkt_duration);
    unit.frame = std::move(frame);
    return S_OK;
}
