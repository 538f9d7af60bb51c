#pragma once

#include "filters/av/Sounds.h"
#include "filters/core/UnitPins.h"

#include <optional>

/// Takes whole DV frames. They go on to the video output as they are, and the sound in them to the audio output.
class CDvSplitter final : public CBaseFilter {
public:
    CDvSplitter(REFCLSID clsid, IUnknown* outer);

private:
    class CInput;
    class COutput;

    HRESULT OnStart() override;
    HRESULT Split(Unit unit);
    HRESULT SendSound(const AVPacket& frame);

    CUnitInputPin& m_input;
    CUnitOutputPin* m_video = nullptr;
    CUnitOutputPin* m_audio = nullptr; ///< Null for frames without sound.

    /// Present while the sound is wanted. A tape may change its sample rate from one recording to the next.
    std::optional<Resampler> m_resampler;
    std::optional<int64_t> m_nextSoundTime;
};
