// For each class of audio encoder settings: which filter encodes, and how it is told the settings.
#pragma once

#include "platform/DirectShow.h"

#include <functional>
#include <string_view>

class CPSDOM;

struct AudioCodecSetup {
    using Connect = std::function<HRESULT()>;

    std::string_view settingsClass;
    GUID encoder{};              ///< A component ID, or the subtype of what the muxer encodes.
    bool settingsMayName = true; ///< Whether a known component in the settings' guidEncoder goes before `encoder`.
    bool hasFilter = true;
    /// Connects the encoder's input, after telling it what it must know by then. Null: there is nothing to tell.
    HRESULT (*connect)(IBaseFilter* encoder, const Connect& connectInput) = nullptr;
    /// Null: the encoder has no settings.
    HRESULT (*apply)(IBaseFilter* encoder, const CPSDOM& settings) = nullptr;
};

/// Null for an object that is no audio encoder's settings.
const AudioCodecSetup* FindAudioCodec(const CPSDOM& settings);
