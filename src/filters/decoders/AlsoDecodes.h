#pragma once

#include "filters/av/MediaTypes.h"
#include "filters/decoders/DecoderFilters.h"

/// For a class ID that stands for a codec in both directions: what its input is connected to decides which.
template <class Encoder, AVCodecID Codec>
class AlsoDecodes final : public Encoder {
public:
    using Encoder::Encoder;

private:
    bool AcceptsInput(const CMediaType& type) override
    {
        return CodecOf(type) == Codec ? CanDecode(type) : Encoder::AcceptsInput(type);
    }

    MediaTypes OutputTypes() override
    {
        return IsDecoding() ? DecodedTypes(this->Input().Type()) : Encoder::OutputTypes();
    }

    HRESULT Open(ProcessorPtr& processor) override
    {
        return IsDecoding() ? OpenDecoding(this->Input(), this->Output().Type(), processor) : Encoder::Open(processor);
    }

    bool IsDecoding() const { return CodecOf(this->Input().Type()) == Codec; }
};
