#pragma once

#include "filters/sources/ByteSource.h"

#include <atomic>
#include <optional>

// What bounded looks at an Ogg file's pages tell of the files put end to end in it.

/// Whether the file's last page belongs to none of the streams that begin it, as in a chain; a bounded look at its
/// first and last pages. It cannot tell a file put after a copy of itself.
HRESULT LooksChained(ByteSource& bytes, bool& isChained);

/// The sum of the lengths that FFmpeg states for each file of the chain alone, found with a bounded look for each file
/// and its end; none where it states none for one, or where the look cannot tell the files apart or would read much of
/// the chain to do it. While `cancelled` is set, it fails with VFW_E_WRONG_STATE.
HRESULT StatedChainLength(ByteSource& bytes, const std::atomic<bool>* cancelled, std::optional<int64_t>& length);
