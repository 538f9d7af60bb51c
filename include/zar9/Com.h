// The basic types and calls of COM: the system's own on Windows, those of libzar9platform.so elsewhere.
#pragma once

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <ole2.h>
#include <olectl.h>

// These are names of methods here.
#undef AddJob
#undef GetClassName
#undef GetObject
#undef GetTempPath

#else

#include <zar9/posix/Automation.h>
#include <zar9/posix/CodePages.h>
#include <zar9/posix/ConnectionPoints.h>
#include <zar9/posix/Libraries.h>
#include <zar9/posix/Objects.h>
#include <zar9/posix/Results.h>

#endif

#include <zar9/Guid.h>
