/*
 * Works out the picture a request asks for, decides whether the source differs from it, and passes
 * size, resize mode, enhancement and display shape to the video processor. NeedsResizing and
 * ConfigureVideoProcessor both start from TargetOf, so the decision and the settings rest on the
 * same target.
 */
#include "Qelvo2/engine/sources/Resizing.h"

#include <zar9/filters/Transforms.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kResizeOff = -1;
constexpr double kSameAspectTolerance = 0.01;

constexpr int32_t kLowestEnhancement = 1;
constexpr int32_t kHighestEnhancement = 10;
constexpr int32_t kDefaultEnhancement = 6;

struct DisplayAspectRow {
    double ratio;
    VideoDisplayAspect code;
};

constexpr double kDisplayAspectTolerance = 0.1;
constexpr DisplayAspectRow kDisplayAspects[] = {
    {1.0, VideoDisplayAspect::SquarePixels},
    {1.333, VideoDisplayAspect::Standard},
    {1.7778, VideoDisplayAspect::Wide},
    {2.21, VideoDisplayAspect::Cinema},
};

/// A length from a header that may hold anything. The sign of a height only tells the order of the rows.
int32_t ToLength(int64_t value)
{
    // The magnitude is taken in 64 bits because the lowest 32-bit value has no positive
    // counterpart: -576 gives 576, and -2147483648 gives 2147483647.
    return int32_t(std::min<int64_t>(std::abs(value), std::numeric_limits<int32_t>::max()));
}

PictureGeometry TargetOf(const PictureGeometry& source, const StreamRequest& request)
{
    PictureGeometry target(request.targetType);
    // Only the size comes from the source here; the shape stays that of the request. With resizing
    // off, NeedsResizing can therefore be true only because of the aspect.
    if (request.resizeMode == kResizeOff) {
        target.width = source.width;
        target.height = source.height;
    }
    return target;
}

int32_t EnhancementOf(const StreamRequest& request)
{
    const int32_t value = request.enhanceMode;
    return value >= kLowestEnhancement && value <= kHighestEnhancement ? value : kDefaultEnhancement;
}

VideoResizeMode ResizeModeOf(const StreamRequest& request)
{
    const auto mode = VideoResizeMode(request.resizeMode);
    return mode >= VideoResizeMode::Stretch && mode <= VideoResizeMode::Cut ? mode : VideoResizeMode::Letterbox;
}

HRESULT SetDisplayAspect(IBaseFilter* processor, double aspect)
{
    ComPtr<IZAR9VideoProcessorDisplay> display;
    RETURN_IF_FAILED(Query(processor, display));
    for (const DisplayAspectRow& row : kDisplayAspects) {
        if (std::abs(aspect - row.ratio) < kDisplayAspectTolerance)
            return display->SetDisplayAspect(row.code);
    }
    // A success code, so an unlisted ratio leaves the display aspect unset without failing the
    // configuration.
    return S_FALSE;
}

} // namespace

PictureGeometry::PictureGeometry(const CQVMediaType& type)
    : width(ToLength(type.GetBitmapInfoHeader()->biWidth)), height(ToLength(type.GetBitmapInfoHeader()->biHeight))
{
    const int32_t x = ToLength(type.GetAspectX());
    const int32_t y = ToLength(type.GetAspectY());
    // An aspect that merely repeats the size in pixels means square pixels: 720:576 on a 720x576
    // picture stays 1:1, while 16:9 is kept. A zero on either side also leaves 1:1, so Aspect
    // never divides by zero.
    if (x != 0 && y != 0 && (x != width || y != height)) {
        aspectX = x;
        aspectY = y;
    }
}

bool NeedsResizing(const PictureGeometry& source, const StreamRequest& request)
{
    const PictureGeometry target = TargetOf(source, request);
    return target.width != source.width || target.height != source.height ||
           std::abs(target.Aspect() - source.Aspect()) > kSameAspectTolerance;
}

HRESULT ConfigureVideoProcessor(IBaseFilter* processor, const PictureGeometry& source, const StreamRequest& request)
{
    const PictureGeometry target = TargetOf(source, request);
    ComPtr<IZAR9VideoProcessorSettings> settings;
    RETURN_IF_FAILED(Query(processor, settings));
    RETURN_IF_FAILED(settings->SetImageEnhancement(EnhancementOf(request)));
    RETURN_IF_FAILED(settings->SetResizeMode(ResizeModeOf(request)));
    RETURN_IF_FAILED(settings->SetUseSourceAspect(TRUE));
    RETURN_IF_FAILED(settings->SetOutputSize(target.width, target.height));

    // Without resizing, the width is the one that shows the picture in its shape with square pixels.
    if (request.resizeMode == kResizeOff && source.aspectX != source.aspectY) {
        // The 64-bit aspect makes the product 64 bits wide. A height of 576 shown at 16:9 gives
        // 576 * 16 / 9 = 1024. This replaces the size set above.
        const int32_t width = ToLength(target.height * source.aspectX / source.aspectY);
        RETURN_IF_FAILED(settings->SetOutputSize(width, target.height));
    }
    return SetDisplayAspect(processor, target.Aspect());
}
