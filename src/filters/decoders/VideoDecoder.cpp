/*
 * Gives decoded pictures their times, brings them to the connected format and stretches or repeats
 * them where the stream leaves gaps at its ends. OnFrame stamps each picture, settles what opens
 * the segment and passes on what lies inside it through Emit. Finish drains the codec, then shows
 * an opening picture still held and repeats the last one. m_nextTime follows the stamped pictures,
 * and m_latest keeps the last one emitted.
 */
#include "filters/decoders/VideoDecoder.h"

#include "filters/av/MediaTypes.h"
#include "filters/decoders/Subpictures.h"

#include <algorithm>

namespace {

constexpr AVPixelFormat kOutputFormats[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUYV422, AV_PIX_FMT_BGR0, AV_PIX_FMT_BGR24};

AVFieldOrder FieldOrderOf(const AVCodecParameters& stream)
{
    constexpr int kTallestStandardDv = 576;
    const bool isStandardDv = stream.codec_id == AV_CODEC_ID_DVVIDEO && stream.height <= kTallestStandardDv;
    // DV of up to 576 lines that names no field order is taken as bottom field first; taller DV
    // stays unknown.
    return stream.field_order == AV_FIELD_UNKNOWN && isStandardDv ? AV_FIELD_BB : stream.field_order;
}

bool IsIntraOnly(AVCodecID codec)
{
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    return descriptor && descriptor->props & AV_CODEC_PROP_INTRA_ONLY;
}

} // namespace

MediaTypes VideoDecoder::OutputTypes(const AVCodecParameters& stream, AVRational frameRate)
{
    const CodecParametersPtr raw = NewCodecParameters();
    raw->codec_type = AVMEDIA_TYPE_VIDEO;
    raw->codec_id = AV_CODEC_ID_RAWVIDEO;
    raw->width = stream.width;
    raw->height = stream.height;
    raw->sample_aspect_ratio = stream.sample_aspect_ratio;
    raw->field_order = FieldOrderOf(stream);
    raw->color_primaries = stream.color_primaries;
    raw->color_trc = stream.color_trc;
    // The RGB matrix cannot describe the YUV formats that are offered below.
    raw->color_space = stream.color_space == AVCOL_SPC_RGB ? AVCOL_SPC_SMPTE170M : stream.color_space;

    MediaTypes types;
    for (const AVPixelFormat format : kOutputFormats) {
        raw->format = format;
        types.push_back(ToMediaType(*raw, frameRate));
    }
    return types;
}

VideoDecoder::VideoDecoder(const CUnitInputPin& input, const AVCodecParameters& output, Subpictures* subpictures)
    : Decoder(input), m_scaler(PictureFormat::Of(output)), m_subpictures(subpictures),
      m_usualDuration(FrameDurationAt(FrameRateOf(input.Type())))
{
    // Only where each picture is coded by itself does the stream's field order fill in for frames
    // that are not marked interlaced.
    if (IsIntraOnly(CodecOf(input.Type())))
        m_fieldOrder = output.field_order;
}

HRESULT VideoDecoder::Finish(const UnitSink& emit)
{
    RETURN_IF_FAILED(Decoder::Finish(emit));
    RETURN_IF_FAILED(EmitOpeningPicture(m_nextTime, emit));
    return RepeatLastUntil(PacketsEnd(), emit);
}

HRESULT VideoDecoder::RepeatLastUntil(int64_t end, const UnitSink& emit)
{
    if (!m_latest)
        return S_OK;
    const int64_t shownUntil = av_sat_add64(m_latest->pts, m_latest->pkt_duration);
    if (end - shownUntil <= kLongestShortfall)
        return S_OK;
    // With pictures of 40 ms, a last one that ends at 390 ms and an end at 1000 ms, copies start
    // at 390, 430 and so on; the one at 990 ms lasts 10 ms.
    for (int64_t time = shownUntil; time < end; time += m_usualDuration) {
        FramePtr picture = Clone(*m_latest);
        picture->pts = time;
        picture->pkt_duration = std::min(m_usualDuration, end - time);
        RETURN_IF_FAILED(emit(std::move(picture)));
    }
    return S_OK;
}

HRESULT VideoDecoder::OnFrame(FramePtr picture, const UnitSink& emit)
{
    Stamp(*picture);
    if (picture->pts < 0) {
        // Of the pictures before zero only the latest is held, to open the segment if nothing else
        // starts there.
        if (!m_hasEmitted)
            m_opening = std::move(picture);
        return S_OK;
    }
    RETURN_IF_FAILED(EmitOpeningPicture(picture->pts, emit));

    // At either end of the segment a picture counts when half of it lies inside.
    const int64_t half = m_hasEmitted ? std::min(picture->pkt_duration, m_usualDuration) / 2 : 0;
    return picture->pts < Bound() - half ? Emit(std::move(picture), emit) : S_OK;
}

void VideoDecoder::Stamp(AVFrame& picture)
{
    picture.pts = picture.best_effort_timestamp == AV_NOPTS_VALUE ? m_nextTime : picture.best_effort_timestamp;
    if (picture.pkt_duration <= 0)
        picture.pkt_duration = m_usualDuration;
    m_nextTime = av_sat_add64(picture.pts, picture.pkt_duration);

    // An encoder would take the source's picture types for orders.
    picture.pict_type = AV_PICTURE_TYPE_NONE;
    // Unknown and progressive are the two lowest values, so neither marks a frame.
    if (m_fieldOrder > AV_FIELD_PROGRESSIVE && !picture.interlaced_frame) {
        picture.interlaced_frame = true;
        picture.top_field_first = m_fieldOrder == AV_FIELD_TT || m_fieldOrder == AV_FIELD_TB;
    }
}

HRESULT VideoDecoder::EmitOpeningPicture(int64_t until, const UnitSink& emit)
{
    // The move empties m_opening whatever follows, so the held picture gets one chance.
    FramePtr picture = std::move(m_opening);
    // At 40 ms a picture, a gap of 10 ms is left, while one of 30 ms is filled by the held
    // picture. A bound below 20 ms lowers that limit.
    if (!picture || until < std::min(m_usualDuration / 2, Bound()))
        return S_OK;
    picture->pts = 0;
    picture->pkt_duration = until;
    return Emit(std::move(picture), emit);
}

HRESULT VideoDecoder::Emit(FramePtr picture, const UnitSink& emit)
{
    m_hasEmitted = true;
    picture->pkt_duration = std::min(picture->pkt_duration, Bound() - picture->pts);
    // Blending may change the format to planar 4:2:0, so the scaler has to come after it.
    if (m_subpictures)
        RETURN_IF_FAILED(m_subpictures->BlendInto(picture));
    RETURN_IF_FAILED(m_scaler.Convert(picture));
    // Repeats are cloned from the finished picture and need neither blending nor scaling.
    m_latest = Clone(*picture);
    return emit(std::move(picture));
}
