#pragma once

#include "filters/av/Pictures.h"
#include "filters/decoders/Decoder.h"

class Subpictures;

/// Delivers the segment's pictures in the connection's size and format, whatever the stream changes to.
class VideoDecoder final : public Decoder {
public:
    static MediaTypes OutputTypes(const AVCodecParameters& stream, AVRational frameRate);

    /// `subpictures` may be null.
    VideoDecoder(const CUnitInputPin& input, const AVCodecParameters& output, Subpictures* subpictures);

    HRESULT Finish(const UnitSink& emit) override;

private:
    HRESULT OnFrame(FramePtr picture, const UnitSink& emit) override;
    void Stamp(AVFrame& picture);
    HRESULT EmitOpeningPicture(int64_t until, const UnitSink& emit);
    HRESULT Emit(FramePtr picture, const UnitSink& emit);
    /// Pictures that damage took leave the last good one on show.
    HRESULT RepeatLastUntil(int64_t end, const UnitSink& emit);

    Scaler m_scaler;
    Subpictures* const m_subpictures;
    const int64_t m_usualDuration;
    /// Unknown where the codec itself says which pictures are interlaced.
    AVFieldOrder m_fieldOrder = AV_FIELD_UNKNOWN;
    int64_t m_nextTime = 0;
    bool m_hasEmitted = false;
    /// The latest picture before the segment, which is on show when it begins.
    FramePtr m_opening;
    /// The latest that went out, which shares its data.
    FramePtr m_latest;
};
