/*
 * Supplies the pin descriptions with which two classes can be registered: the general decoder and
 * the general splitter. On the first call DecodableTypes asks libavcodec for its decoders and
 * turns them into media types, and MakePins wraps such lists as an input and an output pin. The
 * results point into static data, which must neither move nor change afterwards.
 */
#include "filters/MapperPins.h"

#include "filters/av/CodecSubtypes.h"

#include <zar9/filters/Classes.h>

#include <array>
#include <deque>
#include <vector>

namespace {

using Types = std::span<const AMOVIESETUP_MEDIATYPE>;

// The pins keep the pointers of both lists, so these must outlive them.
std::array<AMOVIESETUP_PIN, 2> MakePins(Types input, Types output)
{
    return {{{.nMediaTypes = UINT(input.size()), .lpMediaType = input.data()},
             {.bOutput = TRUE, .bMany = TRUE, .nMediaTypes = UINT(output.size()), .lpMediaType = output.data()}}};
}

/// An exact search of the mapper passes over wildcards, so every codec is listed by name as well.
class DecodableTypes {
public:
    DecodableTypes()
    {
        // One set of parameters serves for all codecs. It has no tag and no extra data, so
        // SubtypeOf answers with a codec's default subtype; for AAC that is the one with headers.
        // Two decoders of one codec add the same type twice.
        const CodecParametersPtr stream = NewCodecParameters();
        void* position = nullptr;
        while (const AVCodec* codec = av_codec_iterate(&position)) {
            stream->codec_type = codec->type;
            stream->codec_id = codec->id;
            if (av_codec_is_decoder(codec) && codec->type == AVMEDIA_TYPE_VIDEO)
                m_types.push_back({&MEDIATYPE_Video, &m_subtypes.emplace_back(SubtypeOf(*stream))});
            else if (av_codec_is_decoder(codec) && codec->type == AVMEDIA_TYPE_AUDIO)
                m_types.push_back({&MEDIATYPE_Audio, &m_subtypes.emplace_back(SubtypeOf(*stream))});
        }
    }

    Types All() const { return m_types; }

private:
    // A deque, because the media types point to its elements: growing at the end does not move
    // them, as it would in a vector.
    std::deque<GUID> m_subtypes;
    std::vector<AMOVIESETUP_MEDIATYPE> m_types = {{&MEDIATYPE_Video, &GUID_NULL},
                                                  {&MEDIATYPE_Audio, &GUID_NULL},
                                                  {&MEDIATYPE_Video, &MEDIASUBTYPE_YV12},
                                                  {&MEDIATYPE_Audio, &MEDIASUBTYPE_IEEE_FLOAT}};
};

const AMOVIESETUP_MEDIATYPE kAnyStream[] = {{&MEDIATYPE_Stream, &GUID_NULL}};
const AMOVIESETUP_MEDIATYPE kAnyMedia[] = {{&MEDIATYPE_Video, &GUID_NULL}, {&MEDIATYPE_Audio, &GUID_NULL}};
const AMOVIESETUP_MEDIATYPE kDecoded[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_YV12},
                                          {&MEDIATYPE_Video, &MEDIASUBTYPE_YUY2},
                                          {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB32},
                                          {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB24},
                                          {&MEDIATYPE_Audio, &MEDIASUBTYPE_PCM}};

} // namespace

std::span<const AMOVIESETUP_PIN> MapperPinsOf(REFCLSID clsid)
{
    // Must come before decoderPins, which points into its lists.
    static const DecodableTypes decodable;
    static const auto decoderPins = MakePins(decodable.All(), kDecoded);
    static const auto splitterPins = MakePins(kAnyStream, kAnyMedia);

    if (clsid == CLSID_ZAR9GeneralDecoder)
        return decoderPins;
    if (clsid == CLSID_ZAR9GeneralSplitter)
        return splitterPins;
    return {};
}
