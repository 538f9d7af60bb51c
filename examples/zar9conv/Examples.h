// The example profiles beside the program.
#pragma once

#include "Options.h"

/// The profile that the options name, or the example that the output's extension chooses.
std::filesystem::path FindProfile(const Options& options);

/// The names of the examples, and which extension chooses which, for --help.
std::string DescribeExamples();
