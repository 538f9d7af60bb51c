#pragma once

#include "platform/support/File.h"

#include <span>

/// Writes into the header of a finished AVI file when each of its streams starts, in 100 ns. FFmpeg's muxer has them
/// all start at 0, which puts the sound ahead of pictures that a decoder holds back for reordering.
HRESULT SetAviStarts(File& file, std::span<const int64_t> starts);
