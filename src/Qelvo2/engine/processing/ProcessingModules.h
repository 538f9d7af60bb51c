// The filter modules that process video, and how each takes its settings document.
#pragma once

#include "platform/DirectShow.h"

#include <cstdint>

class CZAR9StreamProcessorFilter;

/// E_INVALIDARG for an unknown filter type. Two known types have no module and give GUID_NULL.
HRESULT LookupProcessingComponentID(int32_t filterType, GUID& id);

/// Applies the document of the filter's first zone. Without a fitting one the module keeps its own defaults.
void ConfigureProcessingModule(IBaseFilter& module, const CZAR9StreamProcessorFilter& filter);
