// What a media file holds, as the filter module reads it, for the host to name what the converter could not use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SourceStream {
    enum class Kind { Video, Sound } kind;
    /// As FFmpeg names it.
    std::string codec;
    /// As the splitter tells it; none where it cannot.
    std::optional<double> seconds;
};

/// The video and sound streams of the file that the filter module's general splitter finds, in their order: those of
/// codecs that FFmpeg knows. Nothing where it cannot read the file. The module is loaded from beside this program, so
/// it need not be registered.
std::optional<std::vector<SourceStream>> ListStreams(const std::filesystem::path& input);
