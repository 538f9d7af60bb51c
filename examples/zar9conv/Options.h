#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The command line. All texts in this program are UTF-8.
struct Options {
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path output = ".";
    std::string profile;
    double from = 0;
    double to = 0;
    std::optional<int> title; ///< Counted from 1, like the track.
    std::optional<int> track;
    bool help = false;

    bool OutputIsFolder() const;
};

extern const char kUsage[];

/// Throws std::runtime_error with a text for the user.
Options ParseOptions(const std::vector<std::string>& arguments);
