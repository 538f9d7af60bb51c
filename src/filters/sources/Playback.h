#pragma once

#include "filters/sources/Container.h"
#include "filters/sources/Feed.h"

/// Sends a segment of the container to the feeds, each to its end.
HRESULT Play(Container& container, std::vector<Feed>& feeds, Segment segment);
