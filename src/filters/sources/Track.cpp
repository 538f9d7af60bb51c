#include "filters/sources/Track.h"

#include "filters/av/FormatBlocks.h"
#include "filters/sources/AvInput.h"

namespace {

constexpr uint32_t kFirstVideoId = 0xE0;
constexpr uint32_t kFirstAudioId = 0xC0;

bool IsUsable(const AVStream& stream)
{
    const AVCodecParameters& codec = *stream.codecpar;
    if (codec.codec_id == AV_CODEC_ID_NONE || stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
        return false;
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO)
        return codec.width > 0 && codec.height > 0;
    return codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0;
}

AVRational FrameRateOf(AVFormatContext& context, AVStream& stream)
{
    const auto isUsable = [](AVRational rate) {
        return rate.num > 0 && rate.den > 0 && IsUsableFrameRate(av_q2d(rate));
    };
    // Without an average, FFmpeg's guess rests on the shortest step between timestamps, which one damaged or missing
    // picture changes. The source then measures the rate itself.
    if (!(context.iformat->flags & AVFMT_NOTIMESTAMPS) && !isUsable(stream.avg_frame_rate))
        return {0, 1};
    // FFmpeg prefers the codec's rate where the timestamps count fields, but a damaged header gives any rate at all.
    constexpr double kLeastOfFieldRate = 0.45;
    const AVRational guess = av_guess_frame_rate(&context, &stream, nullptr);
    const AVRational seen = stream.r_frame_rate;
    const bool isSeen = isUsable(seen) && av_q2d(guess) < kLeastOfFieldRate * av_q2d(seen);
    for (const AVRational rate : {isSeen ? seen : guess, stream.avg_frame_rate}) {
        if (isUsable(rate))
            return rate;
    }
    return {0, 1};
}

void DescribeVideo(const AvInput& input, AVStream& stream, Track& track)
{
    track.codec->sample_aspect_ratio = av_guess_sample_aspect_ratio(&input.Context(), &stream, nullptr);
    SetFrameRate(track, FrameRateOf(input.Context(), stream));
    // AVI only counts chunks, which FFmpeg takes for decoding times. Where pictures are reordered, FFmpeg's decoder
    // holds each back until the next chunk and shows it at that one's time. An AVI whose writer puts B-frames in
    // decoding order (FFmpeg's own) loses the first decoding time, which came a frame before the first picture, so
    // that picture belongs at the first chunk's time, a frame before FFmpeg shows it. Packed B-frames are the
    // exception, which the container looks for.
    if (input.IsFormat("avi"))
        track.lateness = track.reorderDelay;
}

} // namespace

AVRational Track::TimeBaseIn(const AVStream& stream) const
{
    return timeBase.num > 0 ? timeBase : stream.time_base;
}

bool IsUsableFrameRate(double framesPerSecond)
{
    constexpr double kHighestRate = 240;
    // A picture an hour. One still picture for a longer recording lies below, and so has no rate; its pictures are
    // then held for as long as their timestamps say.
    constexpr double kLowestRate = 1.0 / 3600;
    return framesPerSecond >= kLowestRate && framesPerSecond <= kHighestRate;
}

void SetFrameRate(Track& track, AVRational frameRate)
{
    track.frameRate = frameRate;
    track.reorderDelay = track.codec->video_delay * FrameTimeOf(frameRate);
}

Tracks FindTracks(const AvInput& input)
{
    Tracks tracks;
    uint32_t nextVideoId = kFirstVideoId;
    uint32_t nextAudioId = kFirstAudioId;
    for (AVStream* stream : input.Streams()) {
        if (!IsUsable(*stream))
            continue;
        Track& track = tracks.emplace_back(Track{.codec = Clone(*stream->codecpar), .index = stream->index});
        track.streamId = input.IsFormat("mpeg") ? uint8_t(stream->id) : track.IsVideo() ? nextVideoId++ : nextAudioId++;
        if (track.IsVideo())
            DescribeVideo(input, *stream, track);
    }
    return tracks;
}
