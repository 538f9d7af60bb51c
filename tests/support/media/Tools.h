// Making and judging media with programs that are not ours. A program that fails, fails the test.
#pragma once

#include <map>
#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

/// Runs a shell command. This alone leaves the verdict to the caller.
CommandResult RunCommand(const std::string& command);
/// A path as one word of a shell command.
std::string Quoted(const std::wstring& path);

/// Runs ffmpeg quietly and returns its standard output.
std::string Ffmpeg(const std::string& arguments);

/// Inputs for Ffmpeg(): moving test bars and silence, with a white flash and a beep of 0.2 s at `markerAt`.
struct ClipSource {
    double seconds = 2;
    std::string size = "320x240"; ///< Empty for no picture.
    std::string frameRate = "25";
    int sampleRate = 44100; ///< 0 for no sound.
    int channels = 2;
    double markerAt = 1;
};

/// `encoding` holds ffmpeg's output options, such as "-c:v mpeg4 -c:a mp2". Returns the path.
std::wstring MakeClip(const std::wstring& path, const std::string& encoding, const ClipSource& source = {});

/// One section of ffprobe's report. Tags are named "TAG:title".
struct ProbeSection : std::map<std::string, std::string> {
    /// Empty when absent.
    std::string Text(const std::string& key) const;
    /// Also reads ratios such as 30000/1001 and 16:9; NaN when absent.
    double Number(const std::string& key) const;
};

struct ProbeReport {
    ProbeSection format;
    std::vector<ProbeSection> video; ///< With "nb_read_packets".
    std::vector<ProbeSection> audio;
    std::vector<ProbeSection> otherStreams;
    std::vector<ProbeSection> chapters;
};

ProbeReport Probe(const std::wstring& path);

/// What ffmpeg complains about when it decodes all of the file; empty for a sound file.
std::string DecodeErrors(const std::wstring& path);

/// Average PSNR in dB against a reference, which first passes `referenceFilter` (such as "scale=160:120").
double Psnr(const std::wstring& path, const std::wstring& reference, const std::string& referenceFilter = "null");

/// When the marker begins, in seconds from the start of the file as a player sees it; NaN without one.
double FlashTime(const std::wstring& path);
double BeepTime(const std::wstring& path);
