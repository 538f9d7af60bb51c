// For each class of video encoder settings: which filter encodes, and how it is told the settings.
#pragma once

#include "Qelvo2/engine/graph/Pass.h"
#include "platform/DirectShow.h"

#include <string>
#include <string_view>

class CPSDOM;

struct VideoEncoderRun {
    IBaseFilter* encoder; ///< May be null.
    Pass pass;
    const std::wstring& statisticsFile;
    bool hasMediaType;
};

struct VideoCodec {
    std::string_view settingsClass;
    GUID encoder;         ///< GUID_NULL when the muxer encodes.
    bool settingsMayName; ///< Whether a known component in the settings' guidEncoder goes before `encoder`.
    HRESULT (*apply)(CPSDOM& settings, const VideoEncoderRun& run);
};

/// Null for an object that is no video encoder's settings.
const VideoCodec* FindVideoCodec(const CPSDOM& settings);
