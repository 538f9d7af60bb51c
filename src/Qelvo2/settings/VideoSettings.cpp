/*
 * Sets up the choice of video codec together with its analysis flag, and registers the encoder
 * settings classes that can stand in it.
 */
#include "Qelvo2/settings/VideoSettings.h"

#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"

void CQelvoBECmVideoSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    // Building the map also makes these classes creatable by name. A new video encoder belongs in
    // this list, or documents that name it depend on some other registration.
    RegisterClasses<CQelvoBECmVideoSettingZAR9, CQelvoBECmVideoSettingWMV, CQelvoBECmVideoSettingMJPEG,
                    CQelvoBECmVideoSettingFLV, CQelvoBECmVideoSettingMPEG1, CQelvoBECmVideoSettingMPEG2,
                    ZAR9x2PropertyAVCProfile>();
    AddSelectionMembers(map);
    AddPropertyAccessor(map, "bAnalysisPass", &CQelvoBECmVideoSettings::bAnalysisPass);
}

CQelvoBECmVideoSettings::CQelvoBECmVideoSettings()
    : Persistable(Caption{{"Video Codec", 25758}, {"Sets the active video codec.", 25759}})
{
    InitFlag(bAnalysisPass, {{"Analysis Pass", 25880}, {"Only for video analysis.", 25881}});
}
