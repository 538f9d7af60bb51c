#pragma once

#include "filters/core/Stage.h"
#include "filters/encoders/EncoderSetup.h"
#include "platform/support/File.h"

/// One run of a codec, which takes frames and emits packets.
class Encoding : public Processor {
public:
    CodecParametersPtr Headers() override;

protected:
    /// A context for the stream, still to be given its time base. `stream` comes from DescribeOutput.
    static CodecContextPtr NewContext(const EncoderSetup& setup, const AVCodecParameters& stream);
    HRESULT OpenCodec(const EncoderSetup& setup, CodecContextPtr context);
    const AVCodecContext& Codec() const { return *m_context; }

    /// The frame's time is in the codec's time base. Null drains the codec.
    HRESULT Encode(const AVFrame* frame, const UnitSink& emit);

    /// Whether a frame that is `lead` (in 100 ns) later than expected belongs to another timeline, as after damage or
    /// where recordings were joined. Such a frame follows on directly.
    static bool IsDiscontinuity(int64_t lead);

private:
    HRESULT ReadStatistics(const std::wstring& path);
    HRESULT WriteStatistics();

    std::string m_statistics; ///< The context points into it.
    CodecContextPtr m_context;
    File m_statisticsFile;
    uint32_t m_tag = 0;
};

HRESULT OpenVideoEncoding(EncoderSetup setup, const RawStream& input, ProcessorPtr& encoding);
HRESULT OpenAudioEncoding(const EncoderSetup& setup, const RawStream& input, ProcessorPtr& encoding);

inline HRESULT OpenEncoding(const EncoderSetup& setup, const RawStream& input, ProcessorPtr& encoding)
{
    return input.IsVideo() ? OpenVideoEncoding(setup, input, encoding) : OpenAudioEncoding(setup, input, encoding);
}
