/*
 * Builds a job in separate steps on the entry and profile inherited from the base. A source call
 * starts the entry afresh with one source and one segment, so the time range, which edits that
 * segment in place, comes after it. Destination and profile may follow in either order, since each
 * gives the name the profile's extension once both are there. Streams need a profile and may carry
 * a host's filter chain.
 */
#include "Qelvo2/MediaConverter/Job2.h"

#include "Qelvo2/MediaConverter/HostText.h"
#include "Qelvo2/MediaConverter/ProcessorDescription.h"
#include "Qelvo2/propsys/PathUtilities.h"

namespace {

/// What marks a stream number as an index, however large.
constexpr uint32_t kIndexOffset = 1000;

} // namespace

STDMETHODIMP CZAR9MediaConverterJob2Impl::GetSource(BSTR* path, LONG* kind, LONG* title)
{
    RETURN_IF_NULL(path, kind);
    *path = nullptr;
    const AutoLock lock(m_lock);
    const CQelvoBEOneFileSource* source = m_entry.GetSource(0);
    RETURN_HR_IF(E_ACCESSDENIED, !source || !source->GetFileName());

    *kind = source->IsDVDSource()       ? ZAR9_SOURCE_DVD
            : source->IsAudioCDSource() ? ZAR9_SOURCE_AUDIO_CD
                                        : ZAR9_SOURCE_FILE;
    // A plain file has no title, so it reports -1.
    HandOutIfAsked(title, *kind == ZAR9_SOURCE_FILE ? -1 : source->GetTitle());
    return CopyToBstrOrNull(source->GetFileName(), path);
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::SetDestinationFile(BSTR path)
try {
    RETURN_IF_NULL(path);
    const AutoLock lock(m_lock);
    return NameDestination(path);
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterJob2Impl::GetDestinationFile(BSTR* path)
{
    RETURN_IF_FAILED(GetDestinationInfo(path, 0, 0, 0, 0));
    // GetDestinationInfo counts a missing name as success with a null string; here it becomes an
    // error. A null `path` has already returned above.
    return *path ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::SetTimeRange(double start, double stop)
{
    const AutoLock lock(m_lock);
    CQelvoBESourceSegment* segment = GetSegment();
    RETURN_HR_IF(E_ACCESSDENIED, !segment);
    // MakeSegment checks before it writes, so rejected times leave the old range standing.
    // Afterwards zero or less means open: (-1, 0) runs from 0 to kOpenTime, and (2, 0) from
    // 20,000,000 units to kOpenTime.
    RETURN_IF_FAILED(MakeSegment(start, stop, *segment));
    if (start <= 0)
        segment->rtStart = 0;
    if (stop <= 0)
        segment->rtStop = CQelvoBESourceSegment::kOpenTime;
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::GetTimeRange(double* start, double* stop)
{
    const AutoLock lock(m_lock);
    const CQelvoBESourceSegment* segment = GetSegment();
    RETURN_HR_IF(E_ACCESSDENIED, !segment);
    HandOutIfAsked(start, segment->rtStart / double(kUnitsPerSecond));
    HandOutIfAsked(stop, segment->rtStop / double(kUnitsPerSecond));
    return S_OK;
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::AddVideoStream(LONG stream, BOOL byId, LONG mode, Processor* processor)
{
    return AddStreamOfKind(StreamKind::Video, stream, byId, mode, processor);
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::AddAudioStream(LONG stream, BOOL byId, LONG mode, Processor* processor)
{
    return AddStreamOfKind(StreamKind::Audio, stream, byId, mode, processor);
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::AddSubpictureStream(LONG stream, BOOL byId, LONG mode, Processor* processor)
{
    return AddStreamOfKind(StreamKind::Subpicture, stream, byId, mode, processor);
}

STDMETHODIMP CZAR9MediaConverterJob2Impl::SetProfile(BSTR pathOrXml)
try {
    const AutoLock lock(m_lock);
    // The old profile goes first, so a failed read leaves the job with none, and adding a stream
    // then gives E_ACCESSDENIED.
    m_profile.reset();
    RETURN_IF_FAILED(ObjectFromPathOrXml(m_profile, pathOrXml));
    RETURN_IF_FAILED(m_entry.SetFormatSettings(&m_profile->m_CmFile));
    const wchar_t* destination = m_entry.GetFileName();
    return destination ? NameDestination(destination) : S_OK;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterJob2Impl::GetProfileInfo(BSTR* name, BSTR* description)
try {
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, !m_profile);
    if (name)
        RETURN_IF_FAILED(CopyToBstrOrNull(Widen(m_profile->GetName()), name));
    if (description)
        RETURN_IF_FAILED(CopyToBstrOrNull(Widen(m_profile->GetDescription()), description));
    // Either output may be null; S_FALSE then tells that not everything was handed out.
    return name && description ? S_OK : S_FALSE;
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterJob2Impl::SaveXML(BSTR path)
try {
    const AutoLock lock(m_lock);
    return m_entry.SaveToFile(path);
}
CATCH_RETURN()

HRESULT CZAR9MediaConverterJob2Impl::SetSource(REFGUID kind, BSTR path, LONG number)
try {
    const AutoLock lock(m_lock);
    return StartWithSource(kind, path, number, CQelvoBESourceSegment());
}
CATCH_RETURN()

HRESULT CZAR9MediaConverterJob2Impl::NameDestination(std::wstring path)
{
    // `path` is a copy because SetProfile passes the entry's own name, which SetFileName replaces,
    // and because the extension is edited in it. Without a profile or an extension the name stays
    // as given.
    const std::wstring extension = m_profile ? Widen(m_profile->m_CmFile.sFileExt.GetValue()) : L"";
    if (!extension.empty())
        RETURN_IF_FAILED(ChangeFileExtension(path, extension));
    return m_entry.SetFileName(path.c_str());
}

HRESULT CZAR9MediaConverterJob2Impl::AddStreamOfKind(StreamKind kind, LONG number, BOOL byId, LONG mode,
                                                     Processor* processor)
try {
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_ACCESSDENIED, !m_profile);
    RETURN_HR_IF(E_INVALIDARG, mode == ZAR9_STREAM_UNSUPPORTED);

    CQelvoBEDestStream stream;
    // The unsigned addition wraps where a signed one would overflow. Index 2 is stored as 1002,
    // while an ID of 2 stays 2.
    stream.lStreamID = byId ? number : static_cast<int32_t>(number + kIndexOffset);
    // S_FALSE, for no processor or no filters, counts as success here, and the stream is added
    // without a chain.
    RETURN_IF_FAILED(ConvertProcessorToStreamProcessor(stream, processor));
    return AddStream(kind, stream, mode == ZAR9_STREAM_DIRECT);
}
CATCH_RETURN()

CQelvoBESourceSegment* CZAR9MediaConverterJob2Impl::GetSegment() const
{
    // The result points into the entry, so writing through it changes the job; use it only while
    // the lock is held. It is null before a source is set.
    const CQelvoBEOneFileSource* source = m_entry.GetSource(0);
    return source ? source->GetSegment(0) : nullptr;
}
