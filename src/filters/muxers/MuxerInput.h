#pragma once

#include "filters/encoders/Encoding.h"
#include "filters/muxers/OutputPlan.h"

class CMuxer;

/// Hands a muxer packets, which it makes itself where the muxer has an encoding for its stream.
class CMuxerInput final : public CUnitInputPin {
public:
    CMuxerInput(CMuxer& muxer, Threading threading);

    bool Accepts(const CMediaType& type) override;

    /// Prepares the connected pin for a run as the stream of that number.
    HRESULT OpenStream(size_t number, OutputStream& stream);

private:
    HRESULT OnConnect() override;
    void OnStop() override;
    HRESULT OnFlushed() override;
    HRESULT OnUnit(Unit unit) override;

    std::optional<EncoderSetup> EncodingOf(const CMediaType& type, const RawStream& input) const;
    HRESULT Encode(Unit unit);

    CMuxer& m_muxer;
    size_t m_number = 0;
    std::optional<RawUnits> m_rawUnits;
    ProcessorPtr m_encoding;
};
