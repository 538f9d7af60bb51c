#include "filters/encoders/EncoderSetup.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr AVRational kUsualFrameRate = {25, 1};
constexpr int kLargestTimeScale = 65535; // MPEG-4 has 16 bits for it.

AVRational OrUsual(AVRational frameRate)
{
    return frameRate.num > 0 && frameRate.den > 0 ? frameRate : kUsualFrameRate;
}

void DescribePictures(AVCodecParameters& output, const EncoderSetup& setup, const AVCodecParameters& input)
{
    const int sizeMask = setup.evenSize ? ~1 : ~0;
    output.width = input.width & sizeMask;
    output.height = input.height & sizeMask;
    output.format = AV_PIX_FMT_YUV420P;
    output.field_order = setup.fieldOrder;
    output.sample_aspect_ratio = input.sample_aspect_ratio.num > 0 ? input.sample_aspect_ratio : AVRational{1, 1};
    output.color_range = setup.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_UNSPECIFIED;
    output.color_primaries = input.color_primaries;
    output.color_trc = input.color_trc;
    if (input.color_space != AVCOL_SPC_RGB)
        output.color_space = input.color_space;
}

void DescribeSound(AVCodecParameters& output, const EncoderSetup& setup, const AVCodecParameters& input,
                   const AVCodec& codec)
{
    output.sample_rate = setup.sampleRate > 0 ? setup.sampleRate : input.sample_rate;
    av_channel_layout_default(&output.ch_layout, std::min(input.ch_layout.nb_channels, setup.maxChannels));
    output.format = codec.sample_fmts[0];
}

} // namespace

void EncoderSetup::UseQuality(double quality)
{
    bitrate = 0;
    flags |= AV_CODEC_FLAG_QSCALE;
    options.Set("global_quality", std::lround(quality * FF_QP2LAMBDA));
}

void EncoderSetup::UseBitrate(int64_t bitsPerSecond, double leeway, AVRational frameRate)
{
    constexpr double kLeastFrames = 2;
    const double seconds = std::max(leeway, kLeastFrames / av_q2d(OrUsual(frameRate)));
    bitrate = bitsPerSecond;
    options.Set("bt", std::clamp<int64_t>(std::llround(double(bitrate) * seconds), 1, INT32_MAX));
    if (pass == EncoderPass::First) {
        // Unbounded, a first pass may spend the bits of many pictures on its first few and then make up for them at
        // the coarsest quantizer. Its statistics would then tell the second pass too little of what finer quantizers
        // cost, and the second pass would overshoot. A buffer of a second keeps the first pass near the bitrate.
        constexpr int64_t kFirstPassPeak = 2;
        options.Set("maxrate", std::min<int64_t>(bitrate * kFirstPassPeak, INT32_MAX));
        options.Set("bufsize", std::min<int64_t>(bitrate, INT32_MAX));
    }
}

CodecParametersPtr DescribeOutput(const EncoderSetup& setup, const RawStream& input)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(setup.codec);
    if (!codec || codec->type != input.format.codec_type)
        return nullptr;

    CodecParametersPtr output = NewCodecParameters();
    output->codec_type = codec->type;
    output->codec_id = codec->id;
    output->codec_tag = setup.tag;
    output->bit_rate = setup.bitrate;
    if (input.IsVideo())
        DescribePictures(*output, setup, input.format);
    else
        DescribeSound(*output, setup, input.format, *codec);
    return output;
}

AVRational OutputFrameRate(const EncoderSetup& setup, const RawStream& input)
{
    if (!input.IsVideo())
        return {0, 1};
    AVRational rate = OrUsual(input.frameRate);
    if (setup.frameRates)
        return setup.frameRates[av_find_nearest_q_idx(rate, setup.frameRates)];
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, kLargestTimeScale);
    return OrUsual(rate);
}
