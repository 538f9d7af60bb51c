#pragma once

#include <cstdint>

/// Which run of a job the graph is being built for.
enum class Pass : int32_t { Single, First, Second };
