// Setting a segment's positions and checking that they were taken, give or take a tenth of a second.
#pragma once

#include "platform/DirectShow.h"

/// Whether the graph accepted both positions and reports both.
bool SeekGraph(IMediaSeeking& graph, int64_t start, int64_t stop);

/// Tells one output pin after the other, until one reports either of the positions.
bool SeekAnyOutput(IBaseFilter& splitter, int64_t start, int64_t stop);
