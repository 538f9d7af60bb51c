/*
 * Writes FLV by giving the base class its muxer and the extension .flv; more than one video stream
 * fails validation, which Connect checks before it builds.
 */
#include "Qelvo2/writers/FlvWriter.h"

#include "Qelvo2/components/ComponentIds.h"

CQelvoBEFlvWriter::CQelvoBEFlvWriter(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEFlvWriter", parent, result, L".flv")
{}

HRESULT CQelvoBEFlvWriter::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    return CreateWithMuxer(settings, component::kFlvMuxer, L"ZAR9 FLV Muxer");
}

HRESULT CQelvoBEFlvWriter::Validate()
{
    const AutoLock lock(m_lock);
    return ValidateThat(m_videoStreams.size() <= 1);
}
