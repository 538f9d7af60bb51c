// The Linux shell, which tests reach from under Wine too, so that both builds meet the same judges.
#pragma once

#include <string>

/// The command's exit code.
int RunShell(const std::string& command);

/// A path as the shell's programs know it.
std::string ShellPath(const std::wstring& path);
