#pragma once

#include "platform/support/File.h"

/// Makes the chapter track of a finished MP4 file begin at its first chapter, `start` in 100 ns from the file's 0.
/// FFmpeg's muxer has the track's first sample begin at 0, whatever the chapter's start, and readers of the track,
/// which take it before the Nero list of chapters, then see the first chapter at 0. An empty edit in front of the
/// track puts it in its place. A file without a chapter track stays as it is.
HRESULT DelayChapterTrack(File& file, int64_t start);
