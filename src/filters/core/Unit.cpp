/*
 * Adds up the bytes that a unit holds and turns a frame rate into a duration.
 */
#include "filters/core/Unit.h"

size_t Unit::Bytes() const
{
    size_t bytes = packet ? size_t(packet->size) : 0;
    if (frame) {
        for (const AVBufferRef* buffer : frame->buf)
            bytes += buffer ? buffer->size : 0;
    }
    return bytes;
}

int64_t FrameDurationAt(AVRational frameRate)
{
    constexpr AVRational kUsualRate = {25, 1};
    // A rate of 30000/1001 gives 333667, rounded to the nearest.
    return av_rescale_q(1, av_inv_q(frameRate.num > 0 ? frameRate : kUsualRate), kReferenceTimeBase);
}
