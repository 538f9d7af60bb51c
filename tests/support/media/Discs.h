// Discs for tests to read.
#pragma once

#include <string>
#include <vector>

/// What MakeDvd puts on its disc, in seconds. Pictures are 352x288 at 25 a second, and each part has the flash and the
/// beep of a ClipSource.
namespace test_dvd {

/// Title 0 has three chapters and AC3 sound. The third chapter is a recording of its own, whose clock starts anew.
inline constexpr double kChapterSeconds = 2;
inline constexpr double kFirstTitleMarkers[] = {3, 5.4};

/// A red box in the second chapter of title 0.
inline constexpr int kSubpictureId = 0x20;
inline constexpr double kSubpictureStart = 2.2;
inline constexpr double kSubpictureStop = 2.8;
inline constexpr int kSubpictureLeft = 32;
inline constexpr int kSubpictureTop = 32;
inline constexpr int kSubpictureSize = 64;

/// Title 1 has one chapter, and two audio streams: MPEG audio with the beep, and silent AC3.
inline constexpr double kSecondTitleSeconds = 3;
inline constexpr double kSecondTitleMarker = 1;

} // namespace test_dvd

/// Makes VIDEO_TS in the folder, whose path ends in a separator. Returns the path of VIDEO_TS.IFO.
std::wstring MakeDvd(const std::wstring& folder);

struct CdImage {
    /// Track01.cda and so on.
    std::vector<std::wstring> trackFiles;
    /// 44,100 stereo samples of 16 bits a second, which do not repeat.
    std::vector<std::string> trackSamples;
};

/// Makes a BIN/CUE image with a .cda file for each track. Lengths are in sectors, 75 to the second.
CdImage MakeCdImage(const std::wstring& folder, const std::vector<int>& trackSectors = {160, 113, 190});
