#pragma once

#include "filters/sources/Track.h"

extern "C" {
#include <libavcodec/vorbis_parser.h>
}

#include <optional>

/// The sound tracks of an Ogg file, which may be several files put end to end, as `cat` chains them: each file of the
/// chain, a link, counts its samples from 0 and may set its codec up anew. What is known of the file stays from one
/// reading to the next; what one reading has found of its links begins afresh with the next.
class OggChain {
public:
    enum class Kind {
        /// Sets the codec up anew for the packets after it, and so is needed however early it is. It may hold sound.
        SetsUp,
        /// Of no use: an empty packet, which the codec skips though FFmpeg counts it, or a header that the codec
        /// ignores
        /// or that is damage, as one of a kind that the link already has.
        Empty,
        Sound,
    };

    /// What a packet is, and how many samples of it the codec keeps.
    struct Verdict {
        Kind kind = Kind::Sound;
        int64_t samples = 0;
    };

    /// Of the tracks, takes the sound of the codecs whose chains it knows. `isChained` where a look at the file found a
    /// later file's pages.
    OggChain(const Tracks& tracks, bool isChained);

    /// Whether the file is a chain, from the look at the file or from a reading that met a later file.
    bool IsChained() const { return m_isChained; }

    void BeginReading();
    /// Takes a packet of a track as FFmpeg gives it, with times in `timeBase`, and puts them in 100 ns on one time line
    /// for all the links. A packet that sets the codec up anew carries the setup as new extradata. Packets of tracks
    /// that it does not follow only have their times converted.
    Verdict Take(size_t track, const AVStream& stream, AVRational timeBase, AVPacket& packet);

private:
    /// The state of one reading, of one track.
    struct Reading {
        explicit Reading(const AVCodecParameters& codec);

        AVCodecID codec;
        /// Of the link being read.
        int rate;
        AvPtr<AVVorbisParseContext, av_vorbis_parse_free> parser;
        /// The setup that the codec has, as FFmpeg's stream carries it.
        std::vector<uint8_t> setup;
        /// Whether the link's first packet has come.
        bool hasBegun = false;
        /// Whether the times follow from the samples that the parser counts, rather than from FFmpeg.
        bool isCounted = false;
        /// Of a link whose rate is not that of FFmpeg's time base.
        AVRational timeBase = {0, 1};
        bool isInLaterFile = false;
        /// Of the link, by the parser.
        int64_t samples = 0;
        /// What FFmpeg's count, by the first file's setup, gives a Vorbis packet: a short or a long block after a short
        /// or a long one. Empty where the setup does not say.
        std::vector<int64_t> countedDurations;
        /// Of a Vorbis link whose setup has not come yet.
        std::vector<uint8_t> identification;
        /// In 100 ns: where the link begins, and how far its packets reach.
        int64_t offset = 0;
        int64_t end = 0;
        std::optional<int64_t> lastTime;
    };

    Verdict TakeVorbis(Reading& reading, AVRational timeBase, AVPacket& packet);
    Verdict TakeTimed(Reading& reading, const AVStream& stream, AVRational timeBase, AVPacket& packet);
    /// Of FLAC, whose later links give their headers as packets.
    static Verdict TakeFlacHeader(Reading& reading, AVPacket& packet);
    /// Of Opus, whose later links give their headers as packets where their serial numbers are the first's.
    static Verdict TakeOpusHeader(AVPacket& packet);
    /// Of a header of Vorbis, which begins a link or sets it up, or else is damage; nothing for any other packet.
    static std::optional<Kind> TakeVorbisHeader(Reading& reading, const AVPacket& packet);
    /// The samples that a later file's packet keeps, of those that it decodes to.
    static int64_t TrimLaterFile(Reading& reading, AVPacket& packet, int64_t samples);

    const Tracks& m_tracks;
    bool m_isChained;
    std::vector<std::optional<Reading>> m_readings;
};
