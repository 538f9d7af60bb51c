/*
 * Builds a small filter graph in which the system's file reader feeds the filter module's
 * splitter, then describes the splitter's output pins. The pins supply everything: their media
 * type gives the kind, their name the codec and their seeking interface the length. A failure
 * while building gives no list at all, whereas a readable file without video or sound gives an
 * empty one.
 */
#include "Streams.h"

#include "Server.h"

#include "platform/filterbase/Topology.h"
#include "platform/support/Text.h"

#include <zar9/filters/Classes.h>

namespace {

/// As the name of a pin of the general splitter gives it: "Video 0 (h264)".
std::string CodecOf(IPin& pin)
{
    PIN_INFO info{};
    if (FAILED(pin.QueryPinInfo(&info)))
        return "an unknown codec";
    // QueryPinInfo hands out a reference to the filter, which is adopted here just to be released.
    const ComPtr<IBaseFilter> owner = ComPtr<IBaseFilter>::Adopt(info.pFilter);
    const std::string name = Narrow(info.achName);
    const size_t open = name.rfind(" (");
    // In "Video 0 (h264)" the bracket is found at 7 of 14 characters, so 4 are taken from 9 on:
    // "h264". A name of another form is returned whole.
    return open != name.npos && name.ends_with(')') ? name.substr(open + 2, name.size() - open - 3) : name;
}

std::optional<double> SecondsOf(IPin& pin)
{
    const auto seeking = TryQuery<IMediaSeeking>(&pin);
    LONGLONG duration = 0;
    if (!seeking || FAILED(seeking->GetDuration(&duration)))
        return std::nullopt;
    return double(duration) / kUnitsPerSecond;
}

} // namespace

std::optional<std::vector<SourceStream>> ListStreams(const std::filesystem::path& input)
{
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> reader;
    ComPtr<IFileSourceFilter> file;
    const auto splitter = ComPtr<IBaseFilter>::Adopt(
        static_cast<IBaseFilter*>(CreateFilterObject(CLSID_ZAR9GeneralSplitter, IidOf<IBaseFilter>())));
    if (!splitter || FAILED(CreateComInstance(CLSID_FilterGraph, graph)) ||
        FAILED(CreateComInstance(CLSID_AsyncReader, reader)) || FAILED(reader.As(file)) ||
        FAILED(file->Load(ToText(Utf8Of(input)).get(), nullptr)) || FAILED(graph->AddFilter(reader.Get(), L"Reader")) ||
        FAILED(graph->AddFilter(splitter.Get(), L"Splitter")))
        return std::nullopt;
    const PinList outputs = PinsOf(*reader, PINDIR_OUTPUT);
    const PinList inputs = PinsOf(*splitter, PINDIR_INPUT);
    // Must come before the output pins are listed, as the splitter gets at the file through this
    // connection.
    if (outputs.empty() || inputs.empty() || FAILED(graph->ConnectDirect(outputs[0].Get(), inputs[0].Get(), nullptr)))
        return std::nullopt;

    std::vector<SourceStream> streams;
    for (const ComPtr<IPin>& pin : PinsOf(*splitter, PINDIR_OUTPUT)) {
        const MediaTypes types = TypesOf(*pin);
        // The first type a pin offers decides its kind; pins of other kinds, or without types, are
        // left out.
        if (!types.empty() && (types[0].majortype == MEDIATYPE_Video || types[0].majortype == MEDIATYPE_Audio))
            streams.push_back(
                {types[0].majortype == MEDIATYPE_Video ? SourceStream::Kind::Video : SourceStream::Kind::Sound,
                 CodecOf(*pin), SecondsOf(*pin)});
    }
    graph->RemoveFilter(splitter.Get());
    graph->RemoveFilter(reader.Get());
    return streams;
}
