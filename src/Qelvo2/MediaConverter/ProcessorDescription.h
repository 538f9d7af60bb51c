#pragma once

#include "Qelvo2/engine/job/DestStream.h"

#include <zar9/Processing.h>

/// Writes a host's chain of filters into the stream, reading it through its interfaces alone.
/// S_FALSE without a processor or without filters.
HRESULT ConvertProcessorToStreamProcessor(CQelvoBEDestStream& stream, IZAR9MediaConverterProcessorJob* processor);
