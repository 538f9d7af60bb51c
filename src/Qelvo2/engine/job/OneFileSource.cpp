/*
 * Maps one input's name, kind, filters and segments to the job document and answers questions
 * about them under the object's lock.
 */
#include "Qelvo2/engine/job/OneFileSource.h"

void CQelvoBEOneFileSource::BuildPropertyMap(CPSPropertyMap& map)
{
    RegisterClasses<CQelvoBESourceSegment>();
    // The strings are the names in the document. A member can be renamed freely, but a changed
    // string no longer matches documents already written.
    AddPropertyAccessor(map, "sFileName", &CQelvoBEOneFileSource::sFileName);
    AddPropertyAccessor(map, "guidFileType", &CQelvoBEOneFileSource::guidFileType);
    AddPropertyAccessor(map, "m_guidFileSource", &CQelvoBEOneFileSource::m_guidFileSource);
    AddPropertyAccessor(map, "m_guidSourceSplitter", &CQelvoBEOneFileSource::m_guidSourceSplitter);
    AddPropertyAccessor(map, "m_guidSourceSplitter2", &CQelvoBEOneFileSource::m_guidSourceSplitter2);
    AddPropertyAccessor(map, "lTitle", &CQelvoBEOneFileSource::lTitle);
    AddPropertyAccessor(map, "lChapter", &CQelvoBEOneFileSource::lChapter);
    AddPropertyAccessor(map, "vInpSegments", &CQelvoBEOneFileSource::vInpSegments);
}

void CQelvoBEOneFileSource::SetFileType(REFGUID kind)
{
    const auto lock = Lock();
    guidFileType = kind;
}

GUID CQelvoBEOneFileSource::GetFileType() const
{
    const auto lock = Lock();
    // Returned by value, so the caller's copy stays whole even if SetFileType runs on another
    // thread right after.
    return guidFileType;
}

int32_t CQelvoBEOneFileSource::GetTitle() const
{
    const auto lock = Lock();
    return lTitle;
}

int32_t CQelvoBEOneFileSource::GetChapter() const
{
    const auto lock = Lock();
    return lChapter;
}

int64_t CQelvoBEOneFileSource::GetDuration() const
{
    const auto lock = Lock();
    return SumOfDurations(vInpSegments);
}

bool CQelvoBEOneFileSource::HoldsExpectedClasses() const
{
    const auto lock = Lock();
    // The class check is enough here; unlike a job's streams, segments get no further test.
    return vInpSegments.HoldsOnlyItems();
}
