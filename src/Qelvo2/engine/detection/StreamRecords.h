// The records of a splitter's streams, numbered and with their durations. A pin that cannot be read is left out.
#pragma once

#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/graph/StreamInfo.h"

std::vector<SourceVideoStreamInfo> ReadVideoStreams(IBaseFilter* splitter);

/// A pin that does not know its duration gets that of `splitter`, if one is given.
std::vector<SourceAudioStreamInfo> ReadAudioStreams(const PinList& pins, IBaseFilter* splitter);
