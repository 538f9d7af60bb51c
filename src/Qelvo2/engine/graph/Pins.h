// Finding, counting and connecting pins. Whatever hands out a pin clears the caller's pointer first.
#pragma once

#include "Qelvo2/engine/graph/PinTypes.h"

/// For loops: the pins of a direction in the filter's order; none for a null filter.
PinList PinsOf(IBaseFilter* filter, PIN_DIRECTION direction);
/// Only those that offer the major type, and the subtype if one is given.
PinList PinsOf(IBaseFilter* filter, PIN_DIRECTION direction, REFGUID majorType, const GUID* subtype = nullptr);

bool IsPinConnected(IPin* pin);

// The index counts the pins that qualify, from 0. E_FAIL when there is no such pin.
HRESULT GetFilterPin(IBaseFilter* filter, PIN_DIRECTION direction, uint32_t index, ComPtr<IPin>& pin);
HRESULT GetInputPin(IBaseFilter* filter, uint32_t index, ComPtr<IPin>& pin);
HRESULT GetOutputPin(IBaseFilter* filter, uint32_t index, ComPtr<IPin>& pin);
HRESULT GetFilterPinWithMediaType(IBaseFilter* filter, PIN_DIRECTION direction, uint32_t index, ComPtr<IPin>& pin,
                                  REFGUID majorType, const GUID* subtype = nullptr);

/// Judged by the first type that a pin offers.
enum class PinKind { Any = -1, Video, Audio, Text, Subpicture };

HRESULT CountPins(IBaseFilter* filter, uint32_t& inputs, uint32_t& outputs);
/// S_FALSE once all pins are counted.
HRESULT CountPinsByKind(IBaseFilter* filter, PIN_DIRECTION direction, uint32_t& count, PinKind kind);

/// Connects directly with the first of the output's types that works, which `used` receives. Otherwise returns the
/// last refusal, or E_FAIL when the output offers nothing.
HRESULT ConnectPinsTryingTypes(IPin* output, IPin* input, IFilterGraph2* graph, CQVMediaType* used = nullptr);
/// The same after trying `type`, unless that is null.
HRESULT ConnectPins(IPin* output, IPin* input, IFilterGraph2* graph, const AM_MEDIA_TYPE* type = nullptr,
                    CQVMediaType* used = nullptr);
/// ConnectPins to the filter's first input pin.
HRESULT ConnectToFilter(IPin* output, IBaseFilter* filter, IFilterGraph2* graph, const AM_MEDIA_TYPE* type = nullptr,
                        CQVMediaType* used = nullptr);
/// ConnectPins from the first output pin of one filter to the first input pin of the next.
HRESULT ConnectFilters(IBaseFilter* upstream, IBaseFilter* downstream, IFilterGraph2* graph);
