/*
 * Maps an output stream's members to their names in job documents and guards access to its
 * settings with the object's lock.
 */
#include "Qelvo2/engine/job/DestStream.h"

#include "Qelvo2/settings/AudioSettings.h"
#include "Qelvo2/settings/VideoSettings.h"

void CQelvoBEDestStream::BuildPropertyMap(CPSPropertyMap& map)
{
    // The settings container can hold video or audio settings, so both classes must be creatable
    // by name when a document is read.
    RegisterClasses<CQelvoBECmVideoSettings, CQelvoBECmAudioSettings, CZAR9StreamProcessorManager>();
    AddPropertyAccessor(map, "lStreamID", &CQelvoBEDestStream::lStreamID);
    AddPropertyAccessor(map, "ocStreamSettings", &CQelvoBEDestStream::ocStreamSettings);
    AddPropertyAccessor(map, "bMixIntoVideoStream", &CQelvoBEDestStream::bMixIntoVideoStream);
    AddPropertyAccessor(map, "oStreamProcessor", &CQelvoBEDestStream::oStreamProcessor);
}

HRESULT CQelvoBEDestStream::SetStreamSettings(const CPSDOM* settings)
{
    const auto lock = Lock();
    return ocStreamSettings.SetObjectCopy(settings);
}

CPSDOM* CQelvoBEDestStream::GetStreamSettings() const
{
    const auto lock = Lock();
    return ocStreamSettings.GetObject();
}
