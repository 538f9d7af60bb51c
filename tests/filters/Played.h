// Decoding what a source offers, and finding the markers of a ClipSource in it. Times are in seconds.
#pragma once

#include "filters/PlainFilters.h"

/// Connects a renderer, behind the general decoder unless the output is PCM. Null for no output.
ComPtr<PlainRenderer> RenderDecoded(TestGraph& graph, const Pin& output);

/// When each flash or beep begins.
std::vector<double> FlashTimes(const PlainRenderer& video);
std::vector<double> BeepTimes(const PlainRenderer& audio);

/// By the number of samples.
double SoundSeconds(const PlainRenderer& audio);
double DurationOf(const Pin& output);
DWORD StreamIdOf(const Pin& output);
