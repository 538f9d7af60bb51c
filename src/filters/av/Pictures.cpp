#include "filters/av/Pictures.h"

#include <algorithm>

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {

constexpr int kRowAlignment = 64;
// Vector code reads and writes beyond the last pixel, and codecs read whole blocks of rows.
constexpr int kSpareRows = 32;
// A slice of a 1080p picture for each of 8 threads is still some 130 rows high. Beyond 16 threads a slice gains less
// than its thread costs to wake, as in libavcodec's choice of threads.
constexpr int kPixelsPerThread = 100'000;
constexpr int kMaxThreads = 16;

bool IsRgb(AVPixelFormat pixels)
{
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(pixels);
    return descriptor && descriptor->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL);
}

/// How wide a picture's rows are in memory. FFmpeg's encoders of the MPEG family (MPEG-1, MPEG-2, MPEG-4, H.263 and
/// their kin) take a picture as it is when its rows lie as far apart as those of their own pictures, which have 16
/// pixels of edge on either side, a width that is a multiple of 16, and planes whose rows are a multiple of 64 bytes
/// apart. They copy any other picture first, on the thread that is most often the slowest of a conversion.
int RowWidth(AVPixelFormat pixels, int width)
{
    constexpr int kEdge = 16;
    int rows[4] = {};
    for (int rowWidth = FFALIGN(width + 2 * kEdge, 16);; rowWidth += rowWidth & -rowWidth) {
        if (av_image_fill_linesizes(rows, pixels, rowWidth) < 0)
            return FFALIGN(width, kRowAlignment);
        if (std::ranges::all_of(rows, [](int row) { return row % kRowAlignment == 0; }))
            return rowWidth;
    }
}

PictureFormat MakeFormat(int width, int height, int format, AVColorRange range)
{
    const auto pixels = AVPixelFormat(format);
    return {width, height, pixels, range == AVCOL_RANGE_JPEG && !IsRgb(pixels)};
}

} // namespace

PictureFormat PictureFormat::Of(const AVFrame& frame)
{
    return MakeFormat(frame.width, frame.height, frame.format, frame.color_range);
}

PictureFormat PictureFormat::Of(const AVCodecParameters& stream)
{
    return MakeFormat(stream.width, stream.height, stream.format, stream.color_range);
}

bool IsValidPictureSize(int width, int height)
{
    return av_image_check_size(unsigned(width), unsigned(height), 0, nullptr) == 0;
}

int ShareOfCores()
{
    return std::min(av_cpu_count() / 2 + 1, kMaxThreads);
}

int CountThreadsFor(const PictureFormat& format)
{
    const int64_t pixels = int64_t(format.width) * format.height;
    return int(std::clamp<int64_t>(pixels / kPixelsPerThread, 1, ShareOfCores()));
}

FramePtr ViewOf(const AVFrame& picture, const Area& area)
{
    FramePtr view = Clone(picture);
    view->crop_left = size_t(area.left);
    view->crop_top = size_t(area.top);
    view->crop_right = size_t(picture.width - area.left - area.width);
    view->crop_bottom = size_t(picture.height - area.top - area.height);
    av_frame_apply_cropping(view.get(), AV_FRAME_CROP_UNALIGNED);
    return view;
}

void FillWithBlack(AVFrame& picture)
{
    ptrdiff_t strides[4];
    std::copy_n(picture.linesize, std::size(strides), strides);
    av_image_fill_black(picture.data, strides, AVPixelFormat(picture.format), picture.color_range, picture.width,
                        picture.height);
}

HRESULT PicturePool::Take(const AVFrame& model, FramePtr& picture)
{
    const auto [width, height, pixels, fullRange] = m_format;
    const int rowWidth = RowWidth(pixels, width);
    if (!m_pool) {
        const int bytes = av_image_get_buffer_size(pixels, rowWidth, height + kSpareRows, kRowAlignment);
        RETURN_IF_AV_FAILED(bytes);
        m_pool.reset(Allocated(av_buffer_pool_init(size_t(bytes), av_buffer_allocz)));
    }

    picture = NewFrame();
    picture->width = width;
    picture->height = height;
    picture->format = pixels;
    picture->buf[0] = Allocated(av_buffer_pool_get(m_pool.get()));
    RETURN_IF_AV_FAILED(av_frame_copy_props(picture.get(), &model));
    picture->color_range = fullRange || IsRgb(pixels) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return ResultFromAv(av_image_fill_arrays(picture->data, picture->linesize, picture->buf[0]->data, pixels, rowWidth,
                                             height + kSpareRows, kRowAlignment));
}

HRESULT Scaler::Convert(FramePtr& picture)
{
    const PictureFormat source = PictureFormat::Of(*picture);
    if (source == m_pool.Format())
        return S_OK;
    if (source != m_source)
        RETURN_IF_FAILED(Prepare(*picture));

    FramePtr converted;
    RETURN_IF_FAILED(m_pool.Take(*picture, converted));
    RETURN_IF_AV_FAILED(sws_scale_frame(m_context.get(), converted.get(), picture.get()));
    if (IsRgb(source.pixels) && !IsRgb(m_pool.Format().pixels))
        converted->colorspace = AVCOL_SPC_SMPTE170M;
    picture = std::move(converted);
    return S_OK;
}

HRESULT Scaler::Prepare(const AVFrame& picture)
{
    const PictureFormat source = PictureFormat::Of(picture);
    const PictureFormat& target = m_pool.Format();
    const std::pair<const char*, int> options[] = {
        {"srcw", source.width},        {"srch", source.height},
        {"src_format", source.pixels}, {"src_range", source.fullRange},
        {"dstw", target.width},        {"dsth", target.height},
        {"dst_format", target.pixels}, {"dst_range", target.fullRange},
        {"sws_flags", m_method},       {"threads", std::max(CountThreadsFor(source), CountThreadsFor(target))},
    };

    m_source = {};
    m_context.reset(Allocated(sws_alloc_context()));
    for (const auto& [name, value] : options)
        RETURN_IF_AV_FAILED(av_opt_set_int(m_context.get(), name, value, 0));
    RETURN_IF_AV_FAILED(sws_init_context(m_context.get(), nullptr, nullptr));

    if (IsRgb(target.pixels) && !IsRgb(source.pixels) && picture.colorspace == AVCOL_SPC_BT709) {
        constexpr int kUnchanged = 1 << 16;
        const int* matrix = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(m_context.get(), matrix, source.fullRange, matrix, true, 0, kUnchanged, kUnchanged);
    }
    m_source = source;
    return S_OK;
}
