#include "filters/muxers/AviStarts.h"

#include "filters/av/Handles.h"

namespace {

/// A stream's list, up to the field of interest in the header that begins it.
struct StreamList {
    uint32_t id;
    uint32_t size; ///< Of what follows.
    uint32_t beforeRate[8];
    uint32_t scale;
    uint32_t rate;
    uint32_t start; ///< In units of scale/rate seconds.
};

constexpr int64_t kFirstStreamList = 88; ///< Behind the main header.

} // namespace

HRESULT SetAviStarts(File& file, std::span<const int64_t> starts)
{
    int64_t position = kFirstStreamList;
    for (const int64_t start : starts) {
        StreamList list{};
        DWORD read = 0;
        RETURN_IF_FAILED(file.Seek(position));
        RETURN_IF_FAILED(file.Read(&list, sizeof list, read));
        RETURN_HR_IF(E_UNEXPECTED, list.id != MKTAG('L', 'I', 'S', 'T'));

        if (start > 0 && list.scale > 0) {
            list.start = uint32_t(av_rescale(start, list.rate, int64_t(list.scale) * kReferenceTimeBase.den));
            RETURN_IF_FAILED(file.Seek(position));
            RETURN_IF_FAILED(file.Write(&list, sizeof list));
        }
        position += offsetof(StreamList, beforeRate) + list.size;
    }
    return S_OK;
}
