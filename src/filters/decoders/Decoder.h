#pragma once

#include "filters/core/Stage.h"

/// The part of decoding that video and audio share: packets in, frames to OnFrame, damaged packets skipped.
class Decoder : public Processor {
public:
    explicit Decoder(const CUnitInputPin& input) : m_input(input) {}

    HRESULT Open(const AVCodecParameters& stream);
    HRESULT Process(Unit unit, const UnitSink& emit) override;
    HRESULT Finish(const UnitSink& emit) override;

protected:
    virtual HRESULT OnFrame(FramePtr frame, const UnitSink& emit) = 0;

    int64_t Bound() const { return m_input.Bound(); }
    /// Where the packets so far end, within the bound: how far the stream reaches where none were damaged.
    int64_t PacketsEnd() const { return std::min(m_packetsEnd, Bound()); }
    /// What the end of a stream may fall short of its packets' without a fill, since the codec holds some back.
    static constexpr int64_t kLongestShortfall = kUnitsPerSecond / 2;

private:
    struct ParserDeleter {
        void operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }
    };

    /// Drains the codec, and opens it again with the setup that a packet carries, as a later file of a chain brings.
    HRESULT SetUpAnew(std::span<const uint8_t> setup, const UnitSink& emit);
    HRESULT Reframe(const AVPacket& bytes, const UnitSink& emit);
    HRESULT Decode(const AVPacket* packet, const UnitSink& emit);
    /// Damage is skipped, and remembered in case nothing decodes.
    void Tolerate(int error);

    const CUnitInputPin& m_input;
    CodecParametersPtr m_stream;
    CodecContextPtr m_codec;
    std::unique_ptr<AVCodecParserContext, ParserDeleter> m_parser;
    bool m_hasDecoded = false;
    int64_t m_packetsEnd = 0;
    HRESULT m_lastDamage = S_OK;
};
