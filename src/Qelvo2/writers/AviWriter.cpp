/*
 * Adapts the base writer to AVI: the extension is fixed, the muxer gets a size limit, and there
 * must be one video stream with a source pin. Validate also asks the muxer for its file, so it
 * belongs after SetOutputFile.
 */
#include "Qelvo2/writers/AviWriter.h"

#include "Qelvo2/components/ComponentIds.h"
#include "platform/support/Owned.h"

CQelvoBEAviWriter::CQelvoBEAviWriter(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEAviWriter", parent, result, L".avi")
{}

HRESULT CQelvoBEAviWriter::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(CreateWithMuxer(settings, component::kAviWriter, L"ZAR9 Avi Writer"));
    // Needs both the muxer and the settings, which CreateWithMuxer has just stored.
    return SetSizeLimit();
}

HRESULT CQelvoBEAviWriter::Validate()
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(ValidateThat(m_videoStreams.size() == 1));

    ComPtr<IFileSinkFilter2> sink;
    TaskMemory<wchar_t> name;
    RETURN_IF_FAILED(Muxer().As(sink));
    // Only the success of the query counts; the name is freed unread.
    RETURN_IF_FAILED(sink->GetCurFile(name.Put(), nullptr));
    return S_OK;
}

HRESULT CQelvoBEAviWriter::ConnectStreams(const IZAR9Connection& connections, Pass pass)
{
    RETURN_HR_IF(E_INVALIDARG, connections.GetCount(MEDIATYPE_Video) == 0);
    return CQelvoBEBaseWriter::ConnectStreams(connections, pass);
}
