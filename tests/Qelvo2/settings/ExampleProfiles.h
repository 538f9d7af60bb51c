// The profiles of examples/profiles: each is a new profile with a few changes made as a host makes them, written out
// whole, so that one read back has the texts, limits and rules of the built-in settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The names of the files, without ".xml".
std::vector<std::string_view> ExampleProfileNames();

/// The document of examples/profiles/<name>.xml, one element a line; empty for an unknown name.
std::string MakeExampleProfile(std::string_view name);
