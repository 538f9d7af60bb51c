// The two filters that the filter mapper offers for what no table knows.
#pragma once

#include <zar9/Com.h>

/// Splits any MEDIATYPE_Stream pin that offers IAsyncReader.
inline constexpr CLSID CLSID_ZAR9GeneralSplitter = "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3F01}"_guid;

/// Decodes any compressed video or audio.
inline constexpr CLSID CLSID_ZAR9GeneralDecoder = "{7C1F5A42-93D6-4B0E-A8C5-2E64D19B3F02}"_guid;
