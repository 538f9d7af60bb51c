/*
 * Finds pins by direction, position and offered type, and connects them. Lookups build a list with
 * PinsOf and let PickPin choose from it. ConnectFilters finds the output pin, ConnectToFilter the
 * input pin, and ConnectPins tries the wanted type before ConnectPinsTryingTypes goes through all
 * that the output offers. Connections are direct, so no filter is inserted between the two pins.
 */
#include "Qelvo2/engine/graph/Pins.h"

namespace {

HRESULT PickPin(const PinList& pins, uint32_t index, ComPtr<IPin>& pin)
{
    pin = index < pins.size() ? pins[index] : nullptr;
    return pin ? S_OK : E_FAIL;
}

bool IsOfKind(const CQVMediaType& type, PinKind kind)
{
    const GUID& major = type.majortype;
    // Interleaved carries picture and sound together but counts as video only. A subpicture is
    // recognised by its subtype, whatever the major type.
    switch (kind) {
    case PinKind::Any: return true;
    case PinKind::Video: return type.IsVideo() || major == MEDIATYPE_Interleaved || major == MEDIATYPE_AnalogVideo;
    case PinKind::Audio: return type.IsAudio() || major == MEDIATYPE_AnalogAudio;
    case PinKind::Text: return major == MEDIATYPE_Text;
    case PinKind::Subpicture: return type.subtype == MEDIASUBTYPE_DVD_SUBPICTURE;
    }
    return false;
}

HRESULT ConnectWithType(IPin* output, IPin* input, IFilterGraph2* graph, const AM_MEDIA_TYPE& type, CQVMediaType* used)
{
    const HRESULT result = graph->ConnectDirect(output, input, &type);
    // The caller's type is written only after a success. Failing to copy it does not turn the
    // connection into a failure.
    if (SUCCEEDED(result) && used)
        used->Set(&type);
    return result;
}

} // namespace

PinList PinsOf(IBaseFilter* filter, PIN_DIRECTION direction)
{
    return filter ? PinsOf(*filter, direction) : PinList();
}

PinList PinsOf(IBaseFilter* filter, PIN_DIRECTION direction, REFGUID majorType, const GUID* subtype)
{
    PinList pins = PinsOf(filter, direction);
    // Pins that do not qualify leave the list before an index is applied. With pins offering
    // video, audio and audio, index 1 for audio picks the third pin.
    std::erase_if(pins,
                  [&](const ComPtr<IPin>& pin) { return FAILED(PinHasMediaType(pin.Get(), majorType, subtype)); });
    return pins;
}

bool IsPinConnected(IPin* pin)
{
    return pin && PeerOf(*pin);
}

HRESULT GetFilterPin(IBaseFilter* filter, PIN_DIRECTION direction, uint32_t index, ComPtr<IPin>& pin)
{
    // A null filter gives an empty list, so PickPin still clears the pin before E_POINTER replaces
    // its E_FAIL.
    const HRESULT result = PickPin(PinsOf(filter, direction), index, pin);
    return filter ? result : E_POINTER;
}

HRESULT GetInputPin(IBaseFilter* filter, uint32_t index, ComPtr<IPin>& pin)
{
    return PickPin(PinsOf(filter, PINDIR_INPUT), index, pin);
}

HRESULT GetOutputPin(IBaseFilter* filter, uint32_t index, ComPtr<IPin>& pin)
{
    return PickPin(PinsOf(filter, PINDIR_OUTPUT), index, pin);
}

HRESULT GetFilterPinWithMediaType(IBaseFilter* filter, PIN_DIRECTION direction, uint32_t index, ComPtr<IPin>& pin,
                                  REFGUID majorType, const GUID* subtype)
{
    const HRESULT result = PickPin(PinsOf(filter, direction, majorType, subtype), index, pin);
    return filter ? result : E_POINTER;
}

HRESULT CountPins(IBaseFilter* filter, uint32_t& inputs, uint32_t& outputs)
{
    // Cleared here because a failure while counting inputs returns before the outputs are reached;
    // CountPinsByKind clears the inputs itself.
    outputs = 0;
    RETURN_IF_FAILED(CountPinsByKind(filter, PINDIR_INPUT, inputs, PinKind::Any));
    RETURN_IF_FAILED(CountPinsByKind(filter, PINDIR_OUTPUT, outputs, PinKind::Any));
    return S_OK;
}

HRESULT CountPinsByKind(IBaseFilter* filter, PIN_DIRECTION direction, uint32_t& count, PinKind kind)
{
    count = 0;
    RETURN_IF_NULL(filter);
    for (const auto& pin : PinsOf(*filter, direction)) {
        CQVMediaType type;
        // Any needs no type, so the pins are not asked. For the other kinds, an input pin or one
        // that offers nothing yields an empty type and is not counted, while a pin that fails ends
        // the count.
        if (kind != PinKind::Any)
            RETURN_IF_FAILED(GetPinFirstMediaType(pin.Get(), type));
        count += IsOfKind(type, kind);
    }
    return S_FALSE;
}

HRESULT ConnectPinsTryingTypes(IPin* output, IPin* input, IFilterGraph2* graph, CQVMediaType* used)
{
    RETURN_IF_NULL(output, input, graph);
    MediaTypeList types;
    // A pin that offers nothing gives S_FALSE, which passes here; the loop then does not run and
    // the E_FAIL below is returned.
    RETURN_IF_FAILED(EnumPinMediaTypes(types, output));
    HRESULT result = E_FAIL;
    for (const CQVMediaType& type : types) {
        result = ConnectWithType(output, input, graph, type, used);
        // Every success code becomes S_OK here, whereas ConnectPins returns the success code of
        // its own first attempt unchanged.
        RETURN_HR_IF(S_OK, SUCCEEDED(result));
    }
    return result;
}

HRESULT ConnectPins(IPin* output, IPin* input, IFilterGraph2* graph, const AM_MEDIA_TYPE* type, CQVMediaType* used)
{
    RETURN_IF_NULL(output, input, graph);
    // Without a type, E_FAIL leads straight to trying the offered ones. If a given type is
    // refused, that refusal is dropped and the second attempt decides the result.
    const HRESULT result = type ? ConnectWithType(output, input, graph, *type, used) : E_FAIL;
    return SUCCEEDED(result) ? result : ConnectPinsTryingTypes(output, input, graph, used);
}

HRESULT ConnectToFilter(IPin* output, IBaseFilter* filter, IFilterGraph2* graph, const AM_MEDIA_TYPE* type,
                        CQVMediaType* used)
{
    ComPtr<IPin> input;
    RETURN_IF_FAILED(GetInputPin(filter, 0, input));
    return ConnectPins(output, input.Get(), graph, type, used);
}

HRESULT ConnectFilters(IBaseFilter* upstream, IBaseFilter* downstream, IFilterGraph2* graph)
{
    ComPtr<IPin> output;
    RETURN_IF_FAILED(GetOutputPin(upstream, 0, output));
    return ConnectToFilter(output.Get(), downstream, graph);
}
