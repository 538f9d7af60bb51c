#pragma once

#include "Qelvo2/engine/graph/BaseObject.h"

class CQelvoBEJobEntry;

/// Checks that the job has one source with one segment of at least a second. It analyses the source on the way, and
/// enters its kind, its filters and the segment's real limits in the job. Refusals go to the engine's trace.
HRESULT AdmitJob(CQelvoBEJobEntry& job, const CZAR9DSBaseObject& engine);
