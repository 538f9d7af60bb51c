// The type of whole DV frames, picture and sound in one, and the types of the two.
#pragma once

#include "filters/sources/Track.h"
#include "platform/filterbase/MediaType.h"

#include <optional>

/// The video track comes first.
CMediaType InterleavedDvType(const Tracks& tracks);

CMediaType DvVideoType(const DVINFO& info);
/// Nothing when the frames carry no sound.
std::optional<CMediaType> DvAudioType(const DVINFO& info);
