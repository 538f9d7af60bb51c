/*
 * Maps a job to its document, guards its members and checks what a loaded document put into them.
 * The check runs from the entry down: HoldsExpectedClasses tests the format settings, the sources
 * and the streams, and the helpers test each stream's settings and processor. The entry's lock is
 * held while the parts take their own, which keeps the order of outer before inner.
 */
#include "Qelvo2/engine/job/JobEntry.h"

#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/AudioEncoderSettings.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/VideoEncoderSettings.h"

namespace {

template <class Encoder>
bool ListsOnly(const CEncoderSelection& selection)
{
    // Two encoders among three items give 2 == 3, which fails; an empty list gives 0 == 0, which
    // passes.
    return std::ssize(selection.ItemsOf<Encoder>()) == selection.GetCount();
}

bool ListsOnlyEncoders(const CQelvoBECmVideoSettings& video)
{
    return ListsOnly<CVideoEncoderSettings>(video);
}

bool ListsOnlyEncoders(const CQelvoBECmAudioSettings& audio)
{
    return ListsOnly<CAudioEncoderSettings>(audio);
}

bool ListsOnlyEncoders(const CQelvoBECmFileFormatSettings& format)
{
    return ListsOnlyEncoders(format.m_CmVideo) && ListsOnlyEncoders(format.m_CmAudio);
}

template <class Settings>
bool IsNullOr(const CPSDOM* object)
{
    const Settings* settings = DomCast<Settings>(object);
    // An object of another class leaves settings null and fails; a missing object passes by the
    // first test.
    return !object || (settings && ListsOnlyEncoders(*settings));
}

template <class Settings>
bool IsStreamOf(const CQelvoBEDestStream* stream)
{
    return IsNullOr<Settings>(stream->GetStreamSettings()) && stream->oStreamProcessor.HoldsExpectedClasses();
}

/// Subpictures are blended into the video, so their settings serve nothing; they are allowed all the same.
bool IsSubpictureStream(const CQelvoBEDestStream* stream)
{
    // Both sides test the processor as well, so a stream whose processor fails is refused whatever
    // its settings are.
    return IsStreamOf<CQelvoBECmVideoSettings>(stream) || IsStreamOf<CQelvoBECmAudioSettings>(stream);
}

} // namespace

void CQelvoBEJobEntry::BuildPropertyMap(CPSPropertyMap& map)
{
    RegisterClasses<CQelvoBECmFileFormatSettings, CQelvoBEOneFileSource, CQelvoBEDestStream>();
    AddPropertyAccessor(map, "m_sFileName", &CQelvoBEJobEntry::m_sFileName);
    AddPropertyAccessor(map, "m_FormatSettings", &CQelvoBEJobEntry::m_FormatSettings);
    AddPropertyAccessor(map, "m_vSegments", &CQelvoBEJobEntry::m_vSegments);
    AddPropertyAccessor(map, "m_vVideoStreams", &CQelvoBEJobEntry::m_vVideoStreams);
    AddPropertyAccessor(map, "m_vAudioStreams", &CQelvoBEJobEntry::m_vAudioStreams);
    AddPropertyAccessor(map, "m_vSubpictureStreams", &CQelvoBEJobEntry::m_vSubpictureStreams);
}

HRESULT CQelvoBEJobEntry::SetFormatSettings(const CPSDOM* settings)
{
    const auto lock = Lock();
    return m_FormatSettings.SetObjectCopy(settings);
}

CPSDOM* CQelvoBEJobEntry::GetFormatSettings() const
{
    const auto lock = Lock();
    return m_FormatSettings.GetObject();
}

int64_t CQelvoBEJobEntry::GetDuration() const
{
    const auto lock = Lock();
    return SumOfDurations(m_vSegments);
}

bool CQelvoBEJobEntry::HoldsExpectedClasses() const
{
    const auto lock = Lock();
    // GetFormatSettings takes the lock again, which works because a thread can re-enter a critical
    // section it holds. HoldsOnlyItems checks the classes before it runs a predicate, so an item
    // of another class fails the list instead of being passed over.
    return IsNullOr<CQelvoBECmFileFormatSettings>(GetFormatSettings()) &&
           m_vSegments.HoldsOnlyItems(&CQelvoBEOneFileSource::HoldsExpectedClasses) &&
           m_vVideoStreams.HoldsOnlyItems(IsStreamOf<CQelvoBECmVideoSettings>) &&
           m_vAudioStreams.HoldsOnlyItems(IsStreamOf<CQelvoBECmAudioSettings>) &&
           m_vSubpictureStreams.HoldsOnlyItems(IsSubpictureStream);
}

void CQelvoBEJobEntry::Clear()
{
    const auto lock = Lock();
    m_sFileName.clear();
    m_FormatSettings.Clear();
    m_comment.Clear();
    m_vSegments.RemoveAllItems();
    m_vVideoStreams.RemoveAllItems();
    m_vAudioStreams.RemoveAllItems();
    m_vSubpictureStreams.RemoveAllItems();
}

HRESULT CQelvoBEJobEntry::SaveToFile(const wchar_t* path) const
{
    RETURN_IF_NULL(path);
    const auto lock = Lock();
    // Success codes all become S_OK and failures E_FAIL. The lock is held until the file is
    // written, so other operations on the entry wait.
    return SUCCEEDED(ObjectToXMLFile(path, this)) ? S_OK : E_FAIL;
}

void RegisterJobClasses()
{
    // Only the root is named here; the BuildPropertyMap functions register the classes that their
    // members can hold.
    RegisterClasses<CQelvoBEJobEntry>();
}
