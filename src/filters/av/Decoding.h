#pragma once

#include "filters/av/Handles.h"

/// A decoder for packets whose times are in 100 ns. With `threads` 0 it takes as many as there are processors.
HRESULT OpenDecoder(const AVCodecParameters& stream, CodecContextPtr& decoder, int threads = 1);
