#pragma once

#include "Qelvo2/settings/EncoderSelection.h"
#include "Qelvo2/settings/FileFormatChoices.h"

/// Its items are meant to be CAudioEncoderSettings.
class CQelvoBECmAudioSettings : public Persistable<CQelvoBECmAudioSettings, CEncoderSelection> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettings";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmAudioSettings();

    /// Applies the choice anew: E_INVALIDARG when there is none.
    HRESULT NotifyOwnerChanged() override { return SetChoice(GetChoice()); }

    /// Null when there is neither.
    CPSDOM* GetChosenOrDefaultItem() const;

    /// Hides the listed encoders that the container cannot carry and shows the others; the choice stays.
    /// A container of which nothing is known hides none and is E_INVALIDARG.
    HRESULT ShowEncodersForContainer(Container container);

    CPSTemplProp<int32_t> iVolumeLevel; ///< In percent.
};
