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
    // Of a variable rate the guess may be no more than the tick of the container's clock.
    constexpr double kHighestRate = 240;
    for (const AVRational rate : {av_guess_frame_rate(&context, &stream, nullptr), stream.avg_frame_rate}) {
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) <= kHighestRate)
            return rate;
    }
    return {0, 1};
}

void DescribeVideo(const AvInput& input, AVStream& stream, Track& track)
{
    track.codec->sample_aspect_ratio = av_guess_sample_aspect_ratio(&input.Context(), &stream, nullptr);
    track.frameRate = FrameRateOf(input.Context(), stream);
    track.reorderDelay = track.codec->video_delay * FrameTimeOf(track.frameRate);
    // AVI only counts chunks, which FFmpeg takes for decoding times. The first picture belongs at the first chunk's.
    if (input.IsFormat("avi"))
        track.lateness = track.reorderDelay;
}

} // namespace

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
