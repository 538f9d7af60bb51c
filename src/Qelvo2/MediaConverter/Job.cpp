/*
 * Fills the shared job entry for the first job interface, whose file calls name destination,
 * source and time range at once. The three SetFiles variants and the three Add methods differ only
 * in what they pass on to SetFilesOfKind and AddStreamOfKind. SetProfile has to come first, as
 * files and both video and audio streams are refused without a profile. Both workers take the lock
 * before they touch the entry.
 */
#include "Qelvo2/MediaConverter/Job.h"

#include "Qelvo2/MediaConverter/HostText.h"

STDMETHODIMP CZAR9MediaConverterJobImpl::SetFiles(BSTR destination, BSTR source, double start, double stop)
{
    return SetFilesOfKind(GUID_NULL, destination, source, 0, start, stop);
}

STDMETHODIMP CZAR9MediaConverterJobImpl::SetFilesDVD(BSTR destination, BSTR source, LONG title, double start,
                                                     double stop)
{
    return SetFilesOfKind(kSourceKindDVD, destination, source, title, start, stop);
}

STDMETHODIMP CZAR9MediaConverterJobImpl::SetFilesAudioCD(BSTR destination, BSTR source, LONG track, double start,
                                                         double stop)
{
    return SetFilesOfKind(kSourceKindAudioCD, destination, source, track, start, stop);
}

STDMETHODIMP CZAR9MediaConverterJobImpl::AddVideoStream(LONG streamId, BOOL directStream)
{
    return AddStreamOfKind(StreamKind::Video, streamId, directStream);
}

STDMETHODIMP CZAR9MediaConverterJobImpl::AddAudioStream(LONG streamId, BOOL directStream)
{
    return AddStreamOfKind(StreamKind::Audio, streamId, directStream);
}

STDMETHODIMP CZAR9MediaConverterJobImpl::AddSubpictureStream(LONG streamId, LONG)
{
    return AddStreamOfKind(StreamKind::Subpicture, streamId, false);
}

STDMETHODIMP CZAR9MediaConverterJobImpl::SetProfile(BSTR pathOrXml)
try {
    const AutoLock lock(m_lock);
    std::unique_ptr<CQelvoBEProfile> profile;
    // Read into a local first, so a document that fails to load leaves the former profile in
    // place.
    RETURN_IF_FAILED(ObjectFromPathOrXml(profile, pathOrXml));
    m_profile = std::move(profile);
    return S_OK;
}
CATCH_RETURN()

HRESULT CZAR9MediaConverterJobImpl::SetFilesOfKind(REFGUID kind, BSTR destination, BSTR source, LONG number,
                                                   double start, double stop)
try {
    RETURN_IF_NULL(destination, source);
    CQelvoBESourceSegment segment;
    RETURN_IF_FAILED(MakeSegment(start, stop, segment));
    if (stop < 0)
        segment.rtStart = 0;

    const AutoLock lock(m_lock);
    // Checked before StartWithSource clears the entry, so a call without a profile leaves the old
    // job as it was. Format settings and name have to follow the clearing.
    RETURN_HR_IF(E_ACCESSDENIED, !m_profile);
    RETURN_IF_FAILED(StartWithSource(kind, source, number, segment));
    RETURN_IF_FAILED(m_entry.SetFormatSettings(&m_profile->m_CmFile));
    return m_entry.SetFileName(destination);
}
CATCH_RETURN()

HRESULT CZAR9MediaConverterJobImpl::AddStreamOfKind(StreamKind kind, LONG streamId, bool direct)
try {
    const AutoLock lock(m_lock);
    CQelvoBEDestStream stream;
    stream.lStreamID = streamId;
    return AddStream(kind, stream, direct);
}
CATCH_RETURN()
