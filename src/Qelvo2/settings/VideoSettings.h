#pragma once

#include "Qelvo2/settings/EncoderSelection.h"

/// Its items are meant to be CVideoEncoderSettings.
class CQelvoBECmVideoSettings : public Persistable<CQelvoBECmVideoSettings, CEncoderSelection> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmVideoSettings";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmVideoSettings();

    PROP_BOOL bAnalysisPass; ///< Decodes the video without writing it.
};
