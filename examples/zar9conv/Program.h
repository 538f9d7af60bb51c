#pragma once

#include <string>
#include <vector>

/// Takes the arguments after the program's name, in UTF-8, and returns the exit code.
int RunProgram(const std::vector<std::string>& arguments);
