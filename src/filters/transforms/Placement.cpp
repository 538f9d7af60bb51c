/*
 * Works out which area of a picture goes to which area of a frame, by comparing their display
 * aspects. The shares of width and height that follow from this ratio become centred areas with
 * even offsets.
 */
#include "filters/transforms/Placement.h"

#include <algorithm>
#include <cmath>

namespace {

/// Nobody sees a distortion below this, but everybody sees a border of two lines.
constexpr double kAspectTolerance = 0.01;
/// How much of the width keeps its shape when the borders are stretched.
constexpr double kUnstretchedShare = 0.6;

/// A share of a length, as an even number.
int Share(int length, double share)
{
    // Half the length is rounded, then doubled: 0.75 of 1080 gives 810. A full share keeps an odd
    // length as it is.
    return share >= 1 ? length : std::min(length, std::max(2, 2 * int(std::lround(length * share / 2))));
}

Area Centered(const Shape& shape, double widthShare, double heightShare)
{
    const int width = Share(shape.width, widthShare);
    const int height = Share(shape.height, heightShare);
    // Dividing by 4 before doubling keeps the offset even: 1080 - 810 = 270 gives 134, leaving 136
    // on the other side.
    return {(shape.width - width) / 4 * 2, (shape.height - height) / 4 * 2, width, height};
}

Area LeftOf(const Area& middle)
{
    return {0, 0, middle.left, middle.height};
}

Area RightOf(const Area& middle, const Shape& shape)
{
    const int left = middle.left + middle.width;
    return {left, 0, shape.width - left, middle.height};
}

std::vector<Placement> StretchBorders(const Shape& picture, const Shape& frame, double wider)
{
    // Both middles get the same shape. For 16:9 in 4:3, `wider` is 1.33, so 0.45 of the picture's
    // width goes to 0.6 of the frame's.
    const Area from = Centered(picture, kUnstretchedShare * std::min(1.0, 1 / wider), 1);
    const Area to = Centered(frame, kUnstretchedShare * std::min(1.0, wider), 1);
    // Without a left border there would be an area of no width to scale, so the whole picture is
    // stretched instead.
    if (from.left == 0 || to.left == 0)
        return {{picture.Whole(), frame.Whole()}};
    return {{LeftOf(from), LeftOf(to)}, {from, to}, {RightOf(from, picture), RightOf(to, frame)}};
}

} // namespace

std::vector<Placement> PlacePicture(const Shape& picture, const Shape& frame, VideoResizeMode mode)
{
    const double wider = picture.aspect / frame.aspect;
    switch (std::abs(wider - 1) < kAspectTolerance ? VideoResizeMode::Stretch : mode) {
    case VideoResizeMode::Letterbox: return {{picture.Whole(), Centered(frame, wider, 1 / wider)}};
    case VideoResizeMode::Cut: return {{Centered(picture, 1 / wider, wider), frame.Whole()}};
    case VideoResizeMode::StretchBorders: return StretchBorders(picture, frame, wider);
    default: return {{picture.Whole(), frame.Whole()}};
    }
}
