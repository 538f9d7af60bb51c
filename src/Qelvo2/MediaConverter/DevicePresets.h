// The built-in profiles of the sample-profile object.
#pragma once

#include "Qelvo2/settings/Profile.h"

#include <zar9/Profiles.h>

/// E_NOTIMPL for a reserved device number, E_INVALIDARG for an unknown one.
HRESULT CreateDevicePreset(LONG device, std::unique_ptr<CQelvoBEProfile>& out);

/// The video bitrate of a quality level in kbit/s. E_NOTIMPL for a device without levels, E_ACCESSDENIED for no device.
HRESULT GetBitrateForQuality(LONG device, LONG level, LONG& bitrate);
