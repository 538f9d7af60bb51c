// Whether a picture must be resized for a request, and how the video processor is told to do it.
#pragma once

#include "Qelvo2/engine/graph/StreamRequest.h"

struct PictureGeometry {
    /// The type must have a bitmap header.
    explicit PictureGeometry(const CQVMediaType& type);

    double Aspect() const { return double(aspectX) / double(aspectY); }

    int32_t width;
    int32_t height;
    /// The shape in which the picture is shown; 1:1 stands for square pixels.
    int64_t aspectX = 1;
    int64_t aspectY = 1;
};

bool NeedsResizing(const PictureGeometry& source, const StreamRequest& request);

HRESULT ConfigureVideoProcessor(IBaseFilter* processor, const PictureGeometry& source, const StreamRequest& request);
