/*
 * Holds the work that both job objects share: turning seconds into a segment, starting the entry
 * with a source, adding streams, and reading the entry back as counts, IDs, a name or XML.
 * StartWithSource and AddStream run under a lock that the caller has taken, while the other
 * methods here that touch the entry take it themselves. A table of member pointers tells the
 * stream kinds apart, so adding, counting and looking up need one body each.
 */
#include "Qelvo2/MediaConverter/JobBase.h"

#include "Qelvo2/MediaConverter/HostText.h"
#include "Qelvo2/MediaConverter/WarmUp.h"

#include <cmath>

namespace {

struct StreamList {
    HRESULT (CQelvoBEJobEntry::*add)(const CQelvoBEDestStream&);
    CQelvoBEDestStream* (CQelvoBEJobEntry::*get)(uint32_t) const;
    uint32_t (CQelvoBEJobEntry::*count)() const;
};

const StreamList& ListOf(StreamKind kind)
{
    using Entry = CQelvoBEJobEntry;
    // Rows follow the order of StreamKind, whose value is the index: Audio is 1 and picks the
    // second row. A new kind needs its row in the matching place.
    static constexpr StreamList kLists[] = {
        {&Entry::AddVideoStream, &Entry::GetVideoStream, &Entry::GetVideoStreamCount},
        {&Entry::AddAudioStream, &Entry::GetAudioStream, &Entry::GetAudioStreamCount},
        {&Entry::AddSubpictureStream, &Entry::GetSubpictureStream, &Entry::GetSubpictureStreamCount},
    };
    return kLists[static_cast<int>(kind)];
}

/// False for infinities and NaN too.
bool FitsInUnits(double seconds)
{
    // From 2^63 on, the casts to int64_t in MakeSegment would be undefined behaviour.
    return std::abs(seconds * kUnitsPerSecond) < 0x1p63;
}

template <class Settings>
HRESULT CopySettings(Settings& settings, bool direct, CQelvoBEDestStream& stream)
{
    // The flag goes into the profile's own settings and stays there, so it is written on every
    // call; otherwise a stream would inherit the choice made for the one before.
    settings.bDirectStream.SetValue(direct);
    return stream.SetStreamSettings(&settings);
}

} // namespace

HRESULT MakeSegment(double startSeconds, double stopSeconds, CQelvoBESourceSegment& segment)
{
    RETURN_HR_IF(E_INVALIDARG, !FitsInUnits(startSeconds) || !FitsInUnits(stopSeconds));
    // Applies only when both times are above zero: 5 to 5.5 is refused, 0 to 0.5 passes.
    RETURN_HR_IF(E_INVALIDARG, startSeconds > 0 && stopSeconds > 0 && stopSeconds - startSeconds < 1);
    segment.rtStart = static_cast<int64_t>(startSeconds * kUnitsPerSecond);
    segment.rtStop = static_cast<int64_t>(stopSeconds * kUnitsPerSecond);
    return S_OK;
}

CJobDescription::CJobDescription()
{
    WarmUpPropertyClasses();
}

CQelvoMediaComment CJobDescription::GetMediaComment() const
{
    const AutoLock lock(m_lock);
    return m_entry.GetMediaComment();
}

HRESULT CJobDescription::StartWithSource(REFGUID kind, const wchar_t* path, LONG number,
                                         const CQelvoBESourceSegment& segment)
{
    RETURN_IF_NULL(path);
    // A failure from here on leaves the former job gone.
    m_entry.Clear();

    CQelvoBEOneFileSource source;
    source.SetFileType(kind);
    // The file type is set before the queries that depend on it. A DVD's number goes into the
    // title, a CD's into the chapter with 0 as its title.
    source.lTitle = source.IsDVDSource() ? number : 0;
    if (source.IsAudioCDSource())
        source.lChapter = number;
    RETURN_IF_FAILED(source.SetFileName(path));
    RETURN_IF_FAILED(source.AddSegment(segment));
    return m_entry.AddSource(source);
}

HRESULT CJobDescription::AddStream(StreamKind kind, CQelvoBEDestStream& stream, bool direct)
{
    if (kind == StreamKind::Subpicture) {
        stream.bMixIntoVideoStream = true;
    } else {
        RETURN_HR_IF(E_ACCESSDENIED, !m_profile);
        CQelvoBECmFileFormatSettings& format = m_profile->m_CmFile;
        RETURN_IF_FAILED(kind == StreamKind::Video ? CopySettings(format.m_CmVideo, direct, stream)
                                                   : CopySettings(format.m_CmAudio, direct, stream));
    }
    return (m_entry.*ListOf(kind).add)(stream);
}

HRESULT CJobDescription::GetStreamCount(StreamKind kind, LONG* count) const
{
    const AutoLock lock(m_lock);
    return HandOut(count, (m_entry.*ListOf(kind).count)());
}

HRESULT CJobDescription::GetStreamId(StreamKind kind, LONG index, LONG* id) const
{
    RETURN_IF_NULL(id);
    const AutoLock lock(m_lock);
    // A negative index becomes a huge unsigned one, -1 giving 4294967295, and ends as E_INVALIDARG
    // when the getter returns null.
    const CQelvoBEDestStream* stream = (m_entry.*ListOf(kind).get)(index);
    return stream ? HandOut(id, stream->lStreamID) : E_INVALIDARG;
}

template <class Main, class Intern>
STDMETHODIMP CJobObjectBase<Main, Intern>::Reset()
{
    const AutoLock lock(m_lock);
    m_profile.reset();
    m_entry.Clear();
    return S_OK;
}

template <class Main, class Intern>
STDMETHODIMP CJobObjectBase<Main, Intern>::GetXML(BSTR* xml)
try {
    const AutoLock lock(m_lock);
    return ObjectToBstr(m_entry, xml);
}
CATCH_RETURN()

template <class Main, class Intern>
STDMETHODIMP CJobObjectBase<Main, Intern>::SetMediaComment(BSTR name, BSTR value)
try {
    RETURN_IF_NULL(name, value);
    const AutoLock lock(m_lock);
    return m_entry.GetMediaComment().SetValue(Narrow(name).c_str(), Narrow(value).c_str());
}
CATCH_RETURN()

template <class Main, class Intern>
STDMETHODIMP CJobObjectBase<Main, Intern>::GetDestinationInfo(BSTR* destination, LONG, LONG, LONG, LONG)
{
    const AutoLock lock(m_lock);
    const wchar_t* name = m_entry.GetFileName();
    return CopyToBstrOrNull(name ? name : L"", destination);
}

// The template bodies above are visible only in this file, so each pair of interfaces must be
// instantiated here for the linker to find them.
template class CJobObjectBase<IZAR9MediaConverterJob, IZAR9MediaConverterJobIntern>;
template class CJobObjectBase<IZAR9MediaConverterJob2, IZAR9MediaConverterJob2Intern>;
