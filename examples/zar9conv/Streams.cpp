#include "Streams.h"

#include "Server.h"

#include "platform/DirectShow.h"

#include <zar9/filters/Classes.h>

#include <algorithm>
#include <cstdio>

namespace {

template <class Interface>
Ref<Interface> CreateSystemObject(REFCLSID clsid)
{
    void* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IidOf<Interface>(), &object)))
        return nullptr;
    return Ref<Interface>(static_cast<Interface*>(object));
}

template <class Interface>
Ref<Interface> Query(IUnknown& object)
{
    void* queried = nullptr;
    if (FAILED(object.QueryInterface(IidOf<Interface>(), &queried)))
        return nullptr;
    return Ref<Interface>(static_cast<Interface*>(queried));
}

struct MediaTypeDeleter {
    void operator()(AM_MEDIA_TYPE* type) const
    {
        CoTaskMemFree(type->pbFormat);
        if (type->pUnk)
            type->pUnk->Release();
        CoTaskMemFree(type);
    }
};
using MediaType = std::unique_ptr<AM_MEDIA_TYPE, MediaTypeDeleter>;

std::vector<Ref<IPin>> PinsOf(IBaseFilter& filter, PIN_DIRECTION direction)
{
    std::vector<Ref<IPin>> pins;
    IEnumPins* enumerator = nullptr;
    if (FAILED(filter.EnumPins(&enumerator)))
        return pins;
    const Ref<IEnumPins> owned(enumerator);
    for (IPin* pin = nullptr; enumerator->Next(1, &pin, nullptr) == S_OK;) {
        Ref<IPin> owner(pin);
        PIN_DIRECTION its{};
        if (SUCCEEDED(pin->QueryDirection(&its)) && its == direction)
            pins.push_back(std::move(owner));
    }
    return pins;
}

MediaType FirstTypeOf(IPin& pin)
{
    IEnumMediaTypes* enumerator = nullptr;
    if (FAILED(pin.EnumMediaTypes(&enumerator)))
        return nullptr;
    const Ref<IEnumMediaTypes> owned(enumerator);
    AM_MEDIA_TYPE* type = nullptr;
    return MediaType(enumerator->Next(1, &type, nullptr) == S_OK ? type : nullptr);
}

/// Its four-character code or sound format tag, else the subtype itself.
std::string CodecOf(REFGUID subtype)
{
    if (const std::optional<uint32_t> code = CodeOfSubtype(subtype)) {
        if (*code <= 0xFFFF) {
            char tag[32];
            std::snprintf(tag, sizeof(tag), "format tag 0x%04X", static_cast<unsigned>(*code));
            return tag;
        }
        std::string letters;
        for (int shift = 0; shift < 32; shift += 8)
            letters += static_cast<char>(*code >> shift & 0xFF);
        if (std::ranges::all_of(letters, [](char c) { return c >= ' ' && c <= '~'; }))
            return letters;
    }
    LPOLESTR text = nullptr;
    if (FAILED(StringFromCLSID(subtype, &text)))
        return "an unknown format";
    std::string name = ToUtf8(text);
    CoTaskMemFree(text);
    return name;
}

/// As the pin's name gives it, as those of the general splitter do ("Video 0 (h264)"), else from its subtype.
std::string CodecOf(IPin& pin, REFGUID subtype)
{
    PIN_INFO info{};
    if (SUCCEEDED(pin.QueryPinInfo(&info))) {
        if (info.pFilter)
            info.pFilter->Release();
        const std::string name = ToUtf8(info.achName);
        const size_t open = name.rfind(" (");
        if (open != name.npos && name.ends_with(')') && name.size() > open + 3)
            return name.substr(open + 2, name.size() - open - 3);
    }
    return CodecOf(subtype);
}

} // namespace

std::optional<std::vector<SourceStream>> ListStreams(const std::filesystem::path& input)
{
    const Ref<IGraphBuilder> graph = CreateSystemObject<IGraphBuilder>(CLSID_FilterGraph);
    const Ref<IBaseFilter> reader = CreateSystemObject<IBaseFilter>(CLSID_AsyncReader);
    const Ref<IBaseFilter> splitter = CreateFilter<IBaseFilter>(CLSID_ZAR9GeneralSplitter);
    if (!graph || !reader || !splitter)
        return std::nullopt;
    const Ref<IFileSourceFilter> file = Query<IFileSourceFilter>(*reader);
    if (!file || FAILED(file->Load(ToText(Utf8Of(input)).get(), nullptr)) ||
        FAILED(graph->AddFilter(reader.get(), L"Reader")) || FAILED(graph->AddFilter(splitter.get(), L"Splitter")))
        return std::nullopt;
    const std::vector<Ref<IPin>> outputs = PinsOf(*reader, PINDIR_OUTPUT);
    const std::vector<Ref<IPin>> inputs = PinsOf(*splitter, PINDIR_INPUT);
    if (outputs.empty() || inputs.empty() || FAILED(graph->ConnectDirect(outputs[0].get(), inputs[0].get(), nullptr)))
        return std::nullopt;

    std::vector<SourceStream> streams;
    for (const Ref<IPin>& pin : PinsOf(*splitter, PINDIR_OUTPUT)) {
        const MediaType type = FirstTypeOf(*pin);
        if (type && (type->majortype == MEDIATYPE_Video || type->majortype == MEDIATYPE_Audio))
            streams.push_back(
                {type->majortype == MEDIATYPE_Video ? SourceStream::Kind::Video : SourceStream::Kind::Sound,
                 CodecOf(*pin, type->subtype)});
    }
    graph->RemoveFilter(splitter.get());
    graph->RemoveFilter(reader.get());
    return streams;
}
