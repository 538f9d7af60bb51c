#pragma once

#include <string>
#include <vector>

/// Takes the arguments after the program's name, in UTF-8, and returns the exit code.
int RunProgram(const std::vector<std::string>& arguments);

/// Asks the batch to stop, as Ctrl-C does; safe in a signal handler and on any thread. Returns false when a stop was
/// asked for already: the caller then ends the program at once.
bool RequestStop();
