#pragma once

#include "Qelvo2/settings/AudioSettings.h"
#include "Qelvo2/settings/ChangeRules.h"
#include "Qelvo2/settings/FileFormatChoices.h"
#include "Qelvo2/settings/Group.h"
#include "Qelvo2/settings/VideoSettings.h"

/// All that is to be known about one output file. Its rules keep the other members in step with the container.
class CQelvoBECmFileFormatSettings : public Persistable<CQelvoBECmFileFormatSettings, SettingsGroup<CPSChoiceList>>,
                                     private CChangeRules {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmFileFormatSettings";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQelvoBECmFileFormatSettings();

    using CChangeRules::OnChange;

    CQelvoBECmAudioSettings m_CmAudio;
    CQelvoBECmVideoSettings m_CmVideo;
    CPropContainerFormat eContainerFormat;
    CPropContainer3GPPSpecification e3GPPSpecification;
    CPropResizeMode eResizeMode; ///< When off, the video encoder's width and height do not count.
    CPropImageEnhanceMode eImageEnhanceMode;
    PROP_BOOL bChangeFrameRate;
    CPSTemplProp<double> dFrameRate;
    CPSTemplProp<int64_t> llSplittingSize; ///< In megabytes; 0 for no limit.
    PROP_BOOL bTwoPassEncoding;
    PROP_STRING sFileExt; ///< With or without a leading dot; may be empty.
    PROP_BOOL bMP4UseHintTracks;
    PROP_BOOL bMP4UseChapterSupport;

private:
    HRESULT ApplyRule(std::string_view displayName) override;
    void FollowContainer();
};
