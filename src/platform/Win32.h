// The Win32 and COM calls of the server and the filters, under their Windows names on both targets.
#pragma once

#include <zar9/Com.h>

#ifdef _WIN32

#include <mmsystem.h>
#include <shlobj.h>

inline constexpr bool kOnWindows = true;
inline constexpr wchar_t kPathSeparator = L'\\';
inline constexpr wchar_t kModuleExtension[] = L".dll";

#else

#include "platform/posix/api/Files.h"
#include "platform/posix/api/Registry.h"
#include "platform/posix/api/Resources.h"
#include "platform/posix/api/System.h"
#include "platform/posix/api/TypeLibraries.h"

inline constexpr bool kOnWindows = false;
inline constexpr wchar_t kPathSeparator = L'/';
inline constexpr wchar_t kModuleExtension[] = L".so";

#endif
