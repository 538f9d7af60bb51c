/*
 * Reads one record from each readable output pin of a splitter. The video and audio functions
 * differ only in the pins, the reading function and the fallback duration that they hand to one
 * shared template.
 */
#include "Qelvo2/engine/detection/StreamRecords.h"

#include <optional>

namespace {

std::optional<double> SecondsOf(IUnknown* object)
{
    const auto seeking = TryQuery<IMediaSeeking>(object);
    LONGLONG duration = 0;
    if (!seeking || FAILED(seeking->GetDuration(&duration)))
        return std::nullopt;
    return double(duration) / kUnitsPerSecond;
}

template <class Record>
std::vector<Record> ReadStreams(const PinList& pins, HRESULT (*read)(IPin*, Record&), double defaultSeconds)
{
    std::vector<Record> records;
    for (const auto& pin : pins) {
        Record record;
        if (FAILED(read(pin.Get(), record)))
            continue;
        record.duration = SecondsOf(pin.Get()).value_or(defaultSeconds);
        // Numbers the records kept, not the pins: when the second of three pins cannot be read,
        // the third gets index 1.
        record.streamIndex = uint32_t(records.size());
        records.push_back(record);
    }
    return records;
}

} // namespace

std::vector<SourceVideoStreamInfo> ReadVideoStreams(IBaseFilter* splitter)
{
    // A video pin without a duration gets 0 seconds, whatever the splitter itself reports.
    return ReadStreams(PinsOf(splitter, PINDIR_OUTPUT, MEDIATYPE_Video), GetVideoStreamInfo, 0);
}

std::vector<SourceAudioStreamInfo> ReadAudioStreams(const PinList& pins, IBaseFilter* splitter)
{
    return ReadStreams(pins, GetAudioStreamInfo, SecondsOf(splitter).value_or(0));
}
