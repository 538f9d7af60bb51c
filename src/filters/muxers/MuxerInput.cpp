/*
 * Checks, opens and feeds one stream of a muxer. Accepts judges a type by the codec in which it
 * would be written, asking the same EncodingOf that OpenStream uses when a run starts. During the
 * run, units go to the muxer as they came or, where an encoding is open, through conversion to
 * frames and the encoder first.
 */
#include "filters/muxers/MuxerInput.h"

#include "filters/av/MediaTypes.h"
#include "filters/muxers/Muxer.h"

namespace {

// The type is a copy, so the new label reaches only ToCodecParameters.
CodecParametersPtr FormatOf(CMediaType type)
{
    if (type.formattype == FORMAT_ZAR9FLAC)
        type.formattype = FORMAT_WaveFormatEx;
    return ToCodecParameters(type);
}

} // namespace

CMuxerInput::CMuxerInput(CMuxer& muxer, Threading threading)
    : CUnitInputPin(muxer, L"Input " + std::to_wstring(muxer.GetPinCount() + 1), UnitForm::AsSent, threading),
      m_muxer(muxer)
{}

bool CMuxerInput::Accepts(const CMediaType& type)
{
    const AutoLock lock(m_muxer.Lock());
    if (m_muxer.Discards())
        return type.majortype != MEDIATYPE_Stream;

    CodecParametersPtr format = FormatOf(type);
    if (!format || (format->codec_type != AVMEDIA_TYPE_VIDEO && format->codec_type != AVMEDIA_TYPE_AUDIO))
        return false;
    const RawStream input{*format, FrameRateOf(type)};
    if (const std::optional<EncoderSetup> setup = EncodingOf(type, input))
        format = DescribeOutput(*setup, input);
    else if (IsRaw(type) && input.IsVideo())
        return false; // Decoded pictures, for a codec that only another muxer has. Stored ones have their own subtype.
    // ChooseFormat has to return some format, so Holds gives the verdict. The codec is tried alone
    // here; whether all inputs fit one container is settled in MakePlan.
    return format && m_muxer.ChooseFormat({format->codec_id}).Holds(format->codec_id);
}

std::optional<EncoderSetup> CMuxerInput::EncodingOf(const CMediaType& type, const RawStream& input) const
{
    if (!IsRaw(type))
        return std::nullopt;
    // Counts the raw inputs of the same major type ahead of this one. After raw video and raw
    // audio, a second raw audio input gets 1. A pin that is not connected yet comes after all that
    // are.
    size_t ordinal = 0;
    for (const CMuxerInput* other : m_muxer.ConnectedInputs()) {
        if (other == this)
            break;
        ordinal += other->Type().majortype == type.majortype && IsRaw(other->Type());
    }
    return m_muxer.EncodingFor(input, ordinal);
}

HRESULT CMuxerInput::OpenStream(size_t number, OutputStream& stream)
{
    const CMediaType type = Type();
    stream = {FormatOf(type), FrameRateOf(type)};
    RETURN_HR_IF(VFW_E_INVALIDMEDIATYPE, !stream.format);
    m_number = number;
    // OnUnit chooses its path by this pointer, so an encoding from before a seek must not linger
    // when the stream is now written as it is.
    m_encoding.reset();

    const RawStream input{*stream.format, stream.frameRate};
    std::optional<EncoderSetup> setup = EncodingOf(type, input);
    RETURN_HR_IF(S_OK, !setup);
    setup->sizeLimit = m_muxer.m_sizeLimit.Bytes();
    RETURN_IF_FAILED(OpenEncoding(*setup, input, m_encoding));
    m_rawUnits.emplace(type);
    // The muxer is to see what the encoder puts out, so its headers and frame rate replace those
    // of the input.
    stream = {m_encoding->Headers(), OutputFrameRate(*setup, input), true};
    return S_OK;
}

HRESULT CMuxerInput::OnConnect()
{
    m_muxer.KeepSpareInput();
    return S_OK;
}

void CMuxerInput::OnStop()
{
    CUnitInputPin::OnStop();
    m_encoding.reset();
    m_rawUnits.reset();
}

HRESULT CMuxerInput::OnFlushed()
{
    return m_muxer.OnInputFlushed();
}

HRESULT CMuxerInput::OnUnit(Unit unit)
{
    if (m_encoding)
        return Encode(std::move(unit));
    return m_muxer.Take(m_number, std::move(unit));
}

HRESULT CMuxerInput::Encode(Unit unit)
{
    const UnitSink emit = [this](Unit encoded) { return m_muxer.Take(m_number, std::move(encoded)); };
    if (unit.IsEnd()) {
        // Draws out what the encoder still holds. The end may follow only then, or the muxer could
        // complete the file without those packets.
        RETURN_IF_FAILED(m_encoding->Finish(emit));
        return emit({});
    }
    const HRESULT converted = m_rawUnits->ToFrame(unit);
    // Any result of ToFrame but S_OK, even a success code, is returned without encoding the unit.
    return converted == S_OK ? m_encoding->Process(std::move(unit), emit) : converted;
}
