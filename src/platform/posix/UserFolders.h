#pragma once

#include <string>

/// The folder that an XDG variable names, else `belowHome` in the home folder; empty when there is neither.
std::string UserFolder(const char* variable, const char* belowHome);
