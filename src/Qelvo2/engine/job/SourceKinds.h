// The values of a source's guidFileType that mean a disc. Any other value means a media file.
#pragma once

#include <zar9/Com.h>

inline constexpr GUID kSourceKindDVD = "{BD40C5F0-DD12-49E6-93B4-553F025E4AE1}"_guid;
inline constexpr GUID kSourceKindDVDVR = "{A01568C0-0E4C-4859-AC97-A921239A9992}"_guid;
inline constexpr GUID kSourceKindAudioCD = "{754DBBCE-B312-4E0D-9A78-372C9F6736A6}"_guid;
