// Where a picture goes in a frame of another shape.
#pragma once

#include "filters/av/Pictures.h"

#include <zar9/filters/Transforms.h>

#include <vector>

struct Shape {
    int width = 0;
    int height = 0;
    double aspect = 1; ///< Width to height as it is shown.

    Area Whole() const { return {0, 0, width, height}; }
};

/// A part of the picture and the part of the frame that it is scaled to. Corners lie on even coordinates.
struct Placement {
    Area from;
    Area to;
};

/// One placement, or three for stretched borders. What they leave of the frame is black.
std::vector<Placement> PlacePicture(const Shape& picture, const Shape& frame, VideoResizeMode mode);
