/*
 * Opens a file through the base source, creates the streams of the pass under the source's lock,
 * and lets a shortage of audio streams count as success, both here and before the next pass.
 */
#include "Qelvo2/engine/sources/MediaFileSource.h"

namespace {

// Replaces that one code only; other failures and successes reach the caller unchanged.
HRESULT TolerateMissingAudio(HRESULT result)
{
    return result == kNotAllAudioStreamsFound ? S_OK : result;
}

} // namespace

CZAR9BE1SourceMediaFile::CZAR9BE1SourceMediaFile(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders)
    : CQelvoBEBaseSource(L"CZAR9BE1SourceMediaFile", parent, decoders)
{}

HRESULT CZAR9BE1SourceMediaFile::Open(const std::wstring& path, const StreamRequestList& requests, Pass mode,
                                      int32_t title, int32_t chapter)
{
    const AutoLock lock(m_lock);
    RETURN_HR_IF(S_FALSE, m_mode == Pass::Second);
    RETURN_IF_FAILED(CQelvoBEBaseSource::Open(path, requests, mode, title, chapter));
    return TolerateMissingAudio(CreateStreamsOfPass());
}

HRESULT CZAR9BE1SourceMediaFile::PrepareNextPass()
{
    const AutoLock lock(m_lock);
    return TolerateMissingAudio(CreateAudioStreams());
}
