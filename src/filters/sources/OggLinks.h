#pragma once

#include "filters/sources/ByteSource.h"

#include <atomic>
#include <optional>

// What bounded looks at an Ogg file's pages tell of the files put end to end in it.

/// Whether the file is a chain: its last page belongs to none of the streams that begin it, or the pages of that page's
/// stream at places through the file are numbered anew. A bounded look at a few pages at its ends and through it.
HRESULT LooksChained(ByteSource& bytes, bool& isChained);

/// The sum of the lengths that FFmpeg states for each file of the chain alone, found with a bounded look for each file
/// and its end; none where it states none for one, or where the look cannot tell the files apart or would read much of
/// the chain to do it. While `cancelled` is set, it fails with VFW_E_WRONG_STATE.
HRESULT StatedChainLength(ByteSource& bytes, const std::atomic<bool>* cancelled, std::optional<int64_t>& length);
