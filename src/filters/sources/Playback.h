#pragma once

#include "filters/sources/Container.h"
#include "filters/sources/Feed.h"

/// Sends a segment of the container to the feeds, each to its end, and keeps `position` at how far that has come.
HRESULT Play(Container& container, std::vector<Feed>& feeds, Segment segment, std::atomic<int64_t>& position);
