/*
 * Finds a decoder for a pin by trial: a candidate is created, put into the graph, connected and
 * asked for its output types, then taken out again. GetDecoder first runs the known decoders over
 * the pin's types, then tries a registered filter, the compression managers and the general
 * decoder for each type, so the order of the stages sets the preference. Search carries the
 * current candidate through them, and Fits turns the outcome of each trial into yes or no.
 */
#include "Qelvo2/engine/sources/DecodersManager.h"

#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/KnownDecoders.h"
#include "platform/support/Owned.h"

#include <zar9/filters/Classes.h>

namespace {

/// What a decoder of the type must be able to deliver.
GuidList DecodedSubtypesFor(const CQVMediaType& type)
{
    if (type.IsVideo())
        return {MEDIASUBTYPE_RGB24, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2};
    return type.IsAudio() ? GuidList{MEDIASUBTYPE_PCM} : GuidList{};
}

/// The same as pairs of major type and subtype. Of a video decoder the mapper is asked for no particular one.
GuidList MapperOutputTypesFor(const CQVMediaType& type)
{
    // For video this gives five pairs, or ten GUIDs: four subtypes and GUID_NULL, which the mapper
    // reads as any subtype. For audio it gives one pair, and for other types none.
    GuidList pairs;
    for (const GUID& subtype : DecodedSubtypesFor(type))
        pairs.insert(pairs.end(), {type.majortype, subtype});
    if (type.IsVideo())
        pairs.insert(pairs.end(), {type.majortype, GUID_NULL});
    return pairs;
}

HRESULT CreateKnownDecoder(ComPtr<IBaseFilter>& decoder, const CKnownDecoder& known)
{
    if (known.kind == CKnownDecoder::Kind::Filter)
        return CreateComponentFilter(decoder, known.clsid);
    const bool video = known.majorType == MEDIATYPE_Video;
    return CreateDmoWrapperFilter(decoder, known.clsid, video ? DMOCATEGORY_VIDEO_DECODER : DMOCATEGORY_AUDIO_DECODER);
}

HRESULT BindToFilter(IMoniker& moniker, ComPtr<IBaseFilter>& filter)
{
    ComPtr<IPropertyBag> properties;
    RETURN_IF_FAILED(moniker.BindToStorage(nullptr, nullptr, IID_IPropertyBag, properties.PutVoid()));
    return moniker.BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid());
}

} // namespace

struct CZAR9DSBCDecodersManager::Search {
    /// Whether the decoder, just made with the given result, is the one.
    bool Fits(HRESULT created, const CQVMediaType& type) const
    {
        // The callers create the candidate while the argument `created` is evaluated, so `decoder`
        // is filled by the time it is tried. S_FALSE from a finder passes the first test with an
        // empty decoder, and AddAndConnectDecoder then turns that down.
        return SUCCEEDED(created) && AddAndConnectDecoder(pin, decoder.Get(), type, graph) == S_OK;
    }

    IFilterGraph2* graph;
    IPin* pin;
    ComPtr<IBaseFilter> decoder;
    CLSID clsid{};
};

HRESULT CZAR9DSBCDecodersManager::GetDecoder(ComPtr<IBaseFilter>& decoder, CLSID& clsid, bool& notNeeded,
                                             IFilterGraph2* graph, IPin* pin)
{
    Report("Begin.");
    decoder.Reset();
    clsid = GUID_NULL;
    notNeeded = false;
    RETURN_IF_NULL(graph);

    const MediaTypeList types = MediaTypesOf(pin);
    Search search{graph, pin};
    const auto handOut = [&] {
        decoder = search.decoder;
        clsid = search.clsid;
        return S_OK;
    };

    Report("First try - get known decoder from the list.");
    // The types are taken in the pin's own order, and the first uncompressed one ends the search.
    // A pin that offers a compressed type and then YUY2 still gets a known decoder if one fits the
    // first type; otherwise YUY2 ends it with S_FALSE and notNeeded set.
    for (const CQVMediaType& type : types) {
        notNeeded = !IsCompressed(type.subtype);
        if (notNeeded) {
            Report("Decoder is not needed - not compressed stream.");
            return S_FALSE;
        }
        RETURN_HR_IF(handOut(), TryKnownDecoders(search, type));
    }

    Report("WARNING!!! Second try - get decoder from the DirectShow subsystem. "
           "Can be from the therad part or Microsoft.");
    // Reached when the pin offers no uncompressed type and no known decoder fitted. search.clsid
    // is still GUID_NULL, which tells the caller that the decoder is not from the table. A pin
    // without types falls through both loops to E_FAIL.
    for (const CQVMediaType& type : types)
        RETURN_HR_IF(handOut(), TryOtherDecoders(search, type));

    Report("Error: decoder not found.");
    return E_FAIL;
}

bool CZAR9DSBCDecodersManager::TryKnownDecoders(Search& search, const CQVMediaType& type)
{
    for (const CKnownDecoder& known : GetKnownDecoders()) {
        if (known.Accepts(type) && search.Fits(CreateKnownDecoder(search.decoder, known), type)) {
            TraceText("CZAR9DSBCDecodersManager::GetDecoder() Return known decoder[%s]", known.name);
            search.clsid = known.clsid;
            return true;
        }
    }
    return false;
}

bool CZAR9DSBCDecodersManager::TryOtherDecoders(Search& search, const CQVMediaType& type)
{
    if (search.Fits(FindRegisteredDecoder(search.decoder, type), type)) {
        Report("Return unknown native DirectShow decoder.");
        return true;
    }
    if (search.Fits(FindCompressionManagerDecoder(search.decoder, type, search.graph, search.pin), type)) {
        Report("Return unknown VCM/ACM (VFW) decoder.");
        return true;
    }
    // The system's mapper never gives an exact match for a filter that takes any subtype.
    return search.Fits(CreateComponentFilter(search.decoder, CLSID_ZAR9GeneralDecoder), type);
}

bool CZAR9DSBCDecodersManager::IsCompressed(REFGUID subtype)
{
    // Anything not listed counts as compressed, so an NV12 pin is also put through the decoder
    // search.
    return subtype != MEDIASUBTYPE_RGB24 && subtype != MEDIASUBTYPE_RGB32 && subtype != MEDIASUBTYPE_YUY2 &&
           subtype != MEDIASUBTYPE_PCM;
}

HRESULT CZAR9DSBCDecodersManager::AddAndConnectDecoder(IPin* pin, IBaseFilter* decoder, const CQVMediaType& type,
                                                       IFilterGraph2* graph)
{
    RETURN_HR_IF(S_FALSE, AnyIsNull(pin, decoder, graph) || FAILED(graph->AddFilter(decoder, nullptr)));
    // Runs on every way out from here on. Removing the filter breaks its connections, so the next
    // candidate finds the pin free.
    const ScopeExit remove([&] { graph->RemoveFilter(decoder); });

    ComPtr<IPin> input;
    ComPtr<IPin> output;
    RETURN_HR_IF(S_FALSE, FAILED(GetInputPin(decoder, 0, input)));
    RETURN_HR_IF(S_FALSE, FAILED(graph->ConnectDirect(pin, input.Get(), &type)));
    // Looked for after the input is connected, since a transform filter commonly offers its output
    // types only then.
    RETURN_HR_IF(S_FALSE, FAILED(GetOutputPin(decoder, 0, output)));

    const GuidList subtypes = DecodedSubtypesFor(type);
    MediaTypeList decoded;
    return EnumPinMediaTypes(decoded, output.Get(), nullptr, &subtypes) == S_OK ? S_OK : S_FALSE;
}

HRESULT CZAR9DSBCDecodersManager::FindRegisteredDecoder(ComPtr<IBaseFilter>& decoder, const CQVMediaType& type)
{
    decoder.Reset();
    const GUID input[] = {type.majortype, type.subtype};
    const GuidList outputs = MapperOutputTypesFor(type);
    RETURN_HR_IF(E_INVALIDARG, outputs.empty());
    if (!m_mapper)
        RETURN_IF_FAILED(CreateComInstance(CLSID_FilterMapper2, m_mapper));

    ComPtr<IEnumMoniker> monikers;
    // The lowest merit asked for leaves out filters registered with MERIT_DO_NOT_USE. Output types
    // are counted in pairs, hence half the size: 10 GUIDs for video give 5.
    RETURN_IF_FAILED(m_mapper->EnumMatchingFilters(monikers.Put(), 0, /*exact match*/ TRUE, MERIT_DO_NOT_USE + 1,
                                                   /*input needed*/ TRUE, 1, input, nullptr, nullptr,
                                                   /*renderer*/ FALSE, /*output needed*/ TRUE,
                                                   DWORD(outputs.size() / 2), outputs.data(), nullptr, nullptr));
    RETURN_HR_IF(S_FALSE, !monikers);
    // Takes the first filter that can be created and leaves the trial to the caller. If it does
    // not fit there, the search moves on to the compression managers, not to the next moniker.
    for (const auto& moniker : ItemsOf<IMoniker>(*monikers))
        RETURN_HR_IF(S_OK, SUCCEEDED(BindToFilter(*moniker, decoder)));
    return S_FALSE;
}

HRESULT CZAR9DSBCDecodersManager::FindCompressionManagerDecoder(ComPtr<IBaseFilter>& decoder, const CQVMediaType& type,
                                                                IFilterGraph2* graph, IPin* pin)
{
    TraceText("Try to get a decoder from the Audio/Video Compression Manager.");
    decoder.Reset();
    RETURN_IF_NULL(graph, pin);
    const bool video = type.IsVideo();
    if (!video && !type.IsAudio()) {
        TraceText("This is not Audio/Video Compression Manager stream...");
        return E_INVALIDARG;
    }

    ComPtr<IBaseFilter> wrapper;
    RETURN_IF_FAILED(GraphAddFilterByClsid(graph, video ? CLSID_AVIDec : CLSID_ACMWrapper,
                                           video ? L"Decoder from VCM wrapper" : L"Decoder from ACM wrapper", wrapper));
    // This connection only tests whether the wrapper takes the pin. The wrapper is removed at once
    // because AddAndConnectDecoder adds it to the graph again for the full trial.
    const HRESULT connected = ConnectToFilter(pin, wrapper.Get(), graph);
    graph->RemoveFilter(wrapper.Get());
    if (FAILED(connected)) {
        TraceText("Can not create a %s decoder from Audio/Video Compression Manager", video ? "Video" : "Audio");
        return S_FALSE;
    }
    decoder = wrapper;
    return S_OK;
}

void CZAR9DSBCDecodersManager::Report(const char* progress) const
{
    TraceText("CZAR9DSBCDecodersManager::GetDecoder() %s", progress);
}
