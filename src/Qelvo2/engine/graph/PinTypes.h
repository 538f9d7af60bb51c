// The media types that a pin offers.
#pragma once

#include "Qelvo2/engine/graph/MediaType.h"
#include "platform/filterbase/Topology.h"

#include <vector>

using MediaTypeList = std::vector<CQVMediaType>;
using GuidList = std::vector<GUID>;

/// For loops: the types in the pin's order; none when it cannot tell.
MediaTypeList MediaTypesOf(IPin* pin);

/// The types that are in every list given; a null list passes all. S_FALSE when none is left.
HRESULT EnumPinMediaTypes(MediaTypeList& types, IPin* pin, const GuidList* majorTypes = nullptr,
                          const GuidList* subtypes = nullptr, const GuidList* formatTypes = nullptr);

/// S_FALSE and an empty type for an input pin and for a pin that offers nothing.
HRESULT GetPinFirstMediaType(IPin* pin, CQVMediaType& type);

/// S_OK or E_FAIL.
HRESULT PinHasMediaType(IPin* pin, REFGUID majorType, const GUID* subtype = nullptr);
