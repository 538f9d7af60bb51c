/*
 * Registers the classes of the settings and profiles, from whole documents down to single choices,
 * in one call. The lists are explicit, so a new class has to be added here or to the property map
 * of a class that registers its own parts.
 */
#include "Qelvo2/settings/Registration.h"

#include "Qelvo2/settings/AudioChoices.h"
#include "Qelvo2/settings/FlvEncoderDoc.h"
#include "Qelvo2/settings/Mpeg4Choices.h"
#include "Qelvo2/settings/MpegChoices.h"
#include "Qelvo2/settings/ProfileLists.h"

void RegisterSettingsClasses()
{
    // The maps of the two list classes register the profile and the set as well, so registration
    // has to tolerate repeats.
    RegisterClasses<CZAR9BE1ProfileManager, CQelvoBEProfilesManager, CQelvoBEThreeProfilesSet, CQelvoBEProfile,
                    CQelvoBECmFileFormatSettings, CQelvoBECmDeviceFormatSettings, CQelvoBECmDeviceScreenSize,
                    CDSCQelvoBECmLongVector, ZAR9x2FLVEncoderDoc>();

    // These two bring the classes of their encoders.
    RegisterClasses<CQelvoBECmVideoSettings, CQelvoBECmAudioSettings>();

    RegisterClasses<CPropContainerFormat, CPropContainer3GPPSpecification, CPropResizeMode, CPropImageEnhanceMode>();
    RegisterClasses<CPropZAR9EncoderFOURCCs, CPropEncoderProfile, CPropVideoQuality, CPropPsychovisualLevel,
                    CPropContentType, CPropInterlaced, CPropQuantizationMode, CQelvoBECmResizeMethod>();
    RegisterClasses<CPropDisplayAspectRatio, CPropVideoBitrateControlMode>();
    RegisterClasses<CDSCQelvoBECmAudioBitrateMode, CDSCQelvoBECmAudioSettingsStereomode>();
}
