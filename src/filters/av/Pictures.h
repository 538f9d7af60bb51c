// Allocating, cutting and converting video frames.
#pragma once

#include "filters/av/Handles.h"

extern "C" {
#include <libswscale/swscale.h>
}

struct PictureFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat pixels = AV_PIX_FMT_NONE;
    bool fullRange = false;

    static PictureFormat Of(const AVFrame& frame);
    static PictureFormat Of(const AVCodecParameters& stream);
    bool operator==(const PictureFormat&) const = default;
};

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Area&) const = default;
};

bool IsValidPictureSize(int width, int height);

/// The threads that a codec or scaler of pictures takes. The decoder, the scaler and the encoder of a conversion work
/// side by side, and the slowest of them waits for all of its threads at every picture. With a thread for every core
/// each, as FFmpeg would choose, they crowd each other out and that stage waits longest; with about half the cores
/// each, the conversion is faster.
int ShareOfCores();

/// How many threads are worth starting to work on one picture, up to the share of the cores.
int CountThreadsFor(const PictureFormat& format);

/// A part of a picture that shares its pixels. The corner lies on the chroma grid.
FramePtr ViewOf(const AVFrame& picture, const Area& area);

void FillWithBlack(AVFrame& picture);

/// Makes pictures of one format in memory that is used again, which spares the system clearing fresh pages.
class PicturePool {
public:
    explicit PicturePool(const PictureFormat& format) : m_format(format) {}

    const PictureFormat& Format() const { return m_format; }
    /// A picture with undefined pixels and the times and flags of `model`.
    HRESULT Take(const AVFrame& model, FramePtr& picture);

private:
    PictureFormat m_format;
    AvPtr<AVBufferPool, av_buffer_pool_uninit> m_pool;
};

/// Brings pictures of any size, pixel format and range to one format.
class Scaler {
public:
    /// `method` holds SWS_ flags.
    explicit Scaler(const PictureFormat& target, int method = SWS_BICUBIC) : m_pool(target), m_method(method) {}

    /// Replaces the picture, unless it has the format already.
    HRESULT Convert(FramePtr& picture);

private:
    struct ContextDeleter {
        void operator()(SwsContext* context) const { sws_freeContext(context); }
    };

    HRESULT Prepare(const AVFrame& picture);

    PicturePool m_pool;
    int m_method;
    PictureFormat m_source;
    std::unique_ptr<SwsContext, ContextDeleter> m_context;
};
