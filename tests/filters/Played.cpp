/*
 * Connects a splitter's output to a storing renderer, through the decoder where needed, and
 * evaluates what was stored after the run. Flashes and beeps become lists of start times, which
 * tests can compare to judge whether pictures and sound agree.
 */
#include "filters/Played.h"

#include <zar9/filters/Classes.h>
#include <zar9/filters/Sources.h>

#include <cstring>

namespace {

constexpr double kShortestPause = 0.5;

/// Notes the time when it begins a marker, rather than continuing one.
void Mark(std::vector<double>& starts, double time)
{
    // Measured from the marker's start: pictures at 1.00, 1.04 and 1.08 s count as one flash at
    // 1.00.
    if (starts.empty() || time > starts.back() + kShortestPause)
        starts.push_back(time);
}

WAVEFORMATEX WaveFormatOf(const PlainRenderer& audio)
{
    return *audio.Type().FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx);
}

} // namespace

ComPtr<PlainRenderer> RenderDecoded(TestGraph& graph, const Pin& output)
{
    if (!output)
        return nullptr;
    // Sound that is already PCM needs no decoder; the first offered type decides.
    const bool isPcm = TypesOf(*output).at(0).subtype == MEDIASUBTYPE_PCM;
    return Render(graph, isPcm ? output : graph.Append(output, CLSID_ZAR9GeneralDecoder));
}

std::vector<double> FlashTimes(const PlainRenderer& video)
{
    std::vector<double> starts;
    for (const PlainSample& picture : video.samples) {
        // In YV12 the luma plane comes first and fills two thirds: 256 of 384 bytes for 16x16
        // pixels.
        const auto luma = std::string_view(picture.bytes).substr(0, picture.bytes.size() * 2 / 3);
        if (std::ranges::count_if(luma, [](uint8_t value) { return value > 215; }) > std::ssize(luma) * 0.8)
            Mark(starts, picture.start);
    }
    return starts;
}

std::vector<double> BeepTimes(const PlainRenderer& audio)
{
    const WAVEFORMATEX format = WaveFormatOf(audio);
    std::vector<double> starts;
    for (const PlainSample& sound : audio.samples) {
        // Steps by whole blocks and reads the first 16-bit value, so only the first channel
        // counts.
        for (size_t offset = 0; offset < sound.bytes.size(); offset += format.nBlockAlign) {
            int16_t value = 0;
            std::memcpy(&value, &sound.bytes[offset], sizeof value);
            // The byte offset gives the place within the sample: 8000 bytes at 16000 a second add
            // 0.5 s.
            if (value > 4000)
                Mark(starts, sound.start + double(offset) / format.nAvgBytesPerSec);
        }
    }
    return starts;
}

double SoundSeconds(const PlainRenderer& audio)
{
    // Counts bytes and ignores time stamps, so gaps between samples do not lengthen the result.
    return double(audio.Bytes().size()) / WaveFormatOf(audio).nAvgBytesPerSec;
}

double DurationOf(const Pin& output)
{
    LONGLONG duration = 0;
    EXPECT_OK(output.TryAs<IMediaSeeking>()->GetDuration(&duration));
    return double(duration) / kUnitsPerSecond;
}

DWORD StreamIdOf(const Pin& output)
{
    ZAR9StreamInfo info{};
    EXPECT_OK(output.TryAs<IZAR9SplitterPinInfo>()->GetStreamInfo(&info));
    return info.streamId;
}
