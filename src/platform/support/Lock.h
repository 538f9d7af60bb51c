#pragma once

#include <mutex>

/// A lock that its holder may take again, as COM methods that call each other need.
using CriticalSection = std::recursive_mutex;
using AutoLock = std::lock_guard<CriticalSection>;
