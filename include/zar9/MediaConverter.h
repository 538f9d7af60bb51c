// All that a host needs. Every BSTR and interface that a method hands out is the caller's to free or release.
#pragma once

#include <zar9/ComponentsLoader.h>
#include <zar9/Converter.h>
#include <zar9/ModuleInfo.h>
#include <zar9/Profiles.h>
