/*
 * Writes FLAC through a graph that ends in a renderer, created where other writers have their
 * muxer. Connect runs the base connection and then reads the byte rate from the media type at the
 * sink's input. GetPositions uses that rate to turn the base class's byte position into a time.
 * While the rate is 0, positions pass through unchanged.
 */
#include "Qelvo2/writers/FlacWriter.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Pins.h"

#include <zar9/filters/Encoders.h>

namespace {

/// 0 when the sink's input does not tell, or tells of less than sound can have.
uint32_t BytesPerSecondInto(IBaseFilter* sink)
{
    constexpr uint32_t kLeastRate = 100;
    struct FormatHead {
        uint32_t skipped[2];
        uint32_t bytesPerSecond;
    };

    ComPtr<IPin> input;
    CMediaType type;
    if (FAILED(GetInputPin(sink, 0, input)) || FAILED(input->ConnectionMediaType(type.Put())))
        return 0;
    const auto* format = type.FormatAs<FormatHead>(FORMAT_ZAR9FLAC);
    return format && format->bytesPerSecond >= kLeastRate ? format->bytesPerSecond : 0;
}

} // namespace

CQelvoBEAudioWriterFLAC::CQelvoBEAudioWriterFLAC(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEAudioWriterFLAC", parent, result)
{}

HRESULT CQelvoBEAudioWriterFLAC::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    return CreateWithMuxer(settings, component::kTestRenderer, L"ZAR9 FLAC Writer");
}

HRESULT CQelvoBEAudioWriterFLAC::Connect(const IZAR9Connection* connections, Pass pass)
{
    const AutoLock lock(m_lock);
    // Cleared first, so that a connection that fails leaves no rate from an earlier one.
    m_bytesPerSecond = 0;
    RETURN_IF_FAILED(CQelvoBEBaseWriter::Connect(connections, pass));
    m_bytesPerSecond = BytesPerSecondInto(Muxer().Get());
    return m_bytesPerSecond > 0 ? S_OK : S_FALSE;
}

HRESULT CQelvoBEAudioWriterFLAC::ConnectStreams(const IZAR9Connection& connections, Pass pass)
{
    return HasAudioPin(connections) ? CQelvoBEBaseWriter::ConnectStreams(connections, pass) : E_INVALIDARG;
}

HRESULT CQelvoBEAudioWriterFLAC::SetMetadata(const CQelvoBEJobEntry* job)
{
    return Muxer() && job ? S_OK : E_POINTER;
}

HRESULT CQelvoBEAudioWriterFLAC::Validate()
{
    const AutoLock lock(m_lock);
    return ValidateThat(m_audioStreams.size() == 1);
}

HRESULT CQelvoBEAudioWriterFLAC::GetPositions(LONGLONG* current, LONGLONG* duration)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(CQelvoBEBaseWriter::GetPositions(current, duration));
    // At 100,000 bytes a second, 500,000 bytes become 5 times kUnitsPerSecond. The product is
    // taken in double, so a large byte count cannot overflow 64 bits on the way.
    if (current && m_bytesPerSecond > 0)
        *current = static_cast<LONGLONG>(double(*current) * kUnitsPerSecond / m_bytesPerSecond);
    return S_OK;
}
