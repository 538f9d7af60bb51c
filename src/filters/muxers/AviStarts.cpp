#include "filters/muxers/AviStarts.h"

#include "filters/av/Handles.h"

namespace {

/// A stream's list, up to the field of interest in the header that begins it.
struct StreamList {
    uint32_t id;
    uint32_t size; ///< Of what follows.
    uint32_t kind; ///< The list's.
    uint32_t headerId;
    uint32_t headerSize;
    uint32_t type;
    uint32_t beforeRate[4];
    uint32_t scale;
    uint32_t rate;
    uint32_t start; ///< In units of scale/rate seconds.
    uint32_t beforeSampleSize[3];
    uint32_t sampleSize;
};

/// The start of the format that follows the stream header, up to the block size of a sound's.
struct SoundFormatChunk {
    uint32_t id;
    uint32_t size;
    uint8_t beforeBlockAlign[12];
    uint16_t blockAlign;
};

constexpr int64_t kFirstStreamList = 88; ///< Behind the main header.
constexpr int64_t kStreamHeaderStart = offsetof(StreamList, type);

bool CountsInChunks(const StreamList& list, const SoundFormatChunk& format, const AviStreamFacts& facts)
{
    const bool isSound = list.type == MKTAG('a', 'u', 'd', 's') && format.id == MKTAG('s', 't', 'r', 'f');
    return isSound && list.sampleSize == 0 && format.blockAlign != 0 &&
           (facts.hasLongChunks || facts.largestChunk > format.blockAlign);
}

HRESULT ClearBlockAlign(File& file, int64_t listPosition, const StreamList& list, const AviStreamFacts& facts)
{
    const int64_t position = listPosition + kStreamHeaderStart + list.headerSize;
    SoundFormatChunk format{};
    DWORD read = 0;
    RETURN_IF_FAILED(file.Seek(position));
    RETURN_IF_FAILED(file.Read(&format, sizeof format, read));
    if (read < sizeof format || !CountsInChunks(list, format, facts))
        return S_OK;
    format.blockAlign = 0;
    RETURN_IF_FAILED(file.Seek(position));
    return file.Write(&format, sizeof format);
}

} // namespace

HRESULT SetAviStarts(File& file, std::span<const AviStreamFacts> streams)
{
    int64_t position = kFirstStreamList;
    for (const AviStreamFacts& facts : streams) {
        StreamList list{};
        DWORD read = 0;
        RETURN_IF_FAILED(file.Seek(position));
        RETURN_IF_FAILED(file.Read(&list, sizeof list, read));
        RETURN_HR_IF(E_UNEXPECTED, list.id != MKTAG('L', 'I', 'S', 'T'));

        if (facts.start > 0 && list.scale > 0) {
            list.start = uint32_t(av_rescale(facts.start, list.rate, int64_t(list.scale) * kReferenceTimeBase.den));
            RETURN_IF_FAILED(file.Seek(position));
            RETURN_IF_FAILED(file.Write(&list, sizeof list));
        }
        RETURN_IF_FAILED(ClearBlockAlign(file, position, list, facts));
        position += offsetof(StreamList, kind) + list.size;
    }
    return S_OK;
}
