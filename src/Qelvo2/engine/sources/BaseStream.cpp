/*
 * Builds the chain of filters behind one source pin, step by step in a local ChainEnd. Connect has
 * Decode move the end from the source pin to a decoder's output, then lets the derived class
 * convert from there. m_decoder is kept for GetDecoderFilter and stays empty when the pin goes on
 * undecoded.
 */
#include "Qelvo2/engine/sources/BaseStream.h"

#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/DecoderOptions.h"
#include "Qelvo2/engine/sources/DecodersManager.h"

#include <zar9/filters/Classes.h>

CZAR9BE1SourceBaseStream::CZAR9BE1SourceBaseStream(const wchar_t* name, CZAR9DSBaseObject* parent,
                                                   CZAR9DSBCDecodersManager& decoders)
    : CZAR9DSBaseObject(name, parent), m_decoders(decoders)
{}

HRESULT CZAR9BE1SourceBaseStream::Connect(ComPtr<IPin>& finalPin, CQVMediaType& finalType, IPin* sourcePin,
                                          const StreamRequest& request)
{
    ChainEnd end{sourcePin};
    finalPin.Reset();
    finalType.Reset();
    RETURN_IF_NULL(sourcePin, GetGraph());

    if (request.noTargetType) {
        RETURN_IF_FAILED_TRACED(GetPinFirstMediaType(sourcePin, end.type));
    } else {
        RETURN_IF_FAILED_TRACED(Decode(end.pin, request.majorType));
        RETURN_IF_FAILED(Convert(end, request));
    }
    // Written only on success; after a failure both outputs stay empty from the resets above.
    finalPin = end.pin;
    finalType = end.type;
    return S_OK;
}

HRESULT CZAR9BE1SourceBaseStream::Decode(ComPtr<IPin>& pin, REFGUID majorType)
{
    CLSID clsid{};
    bool notNeeded = false;
    RETURN_IF_FAILED(m_decoders.GetDecoder(m_decoder, clsid, notNeeded, GetFilterGraph(), pin.Get()));
    // GetDecoder's S_FALSE is no failure, so the flag is tested here. A derived class that refuses
    // the undecoded pin gets the general decoder instead.
    if (notNeeded) {
        RETURN_HR_IF(S_OK, TakesUndecoded(pin.Get()));
        RETURN_IF_FAILED_TRACED(CreateComponentFilter(m_decoder, CLSID_ZAR9GeneralDecoder));
        clsid = CLSID_ZAR9GeneralDecoder;
    }
    // GetDecoder takes its candidate out of the graph after the trial, so it has to be added again
    // before connecting.
    RETURN_IF_FAILED(GetGraph()->AddFilter(m_decoder.Get()));
    RETURN_IF_FAILED(ConnectDecoder(pin.Get(), m_decoder.Get(), clsid));
    return GetFilterPinWithMediaType(m_decoder.Get(), PINDIR_OUTPUT, 0, pin, majorType);
}

HRESULT CZAR9BE1SourceBaseStream::GetDecoderFilter(ComPtr<IBaseFilter>& decoder) const
{
    decoder = m_decoder;
    return decoder ? S_OK : S_FALSE;
}

HRESULT CZAR9BE1SourceBaseStream::ConfigureDecoder(IBaseFilter* decoder)
{
    return ConfigureAc3Decoder(decoder);
}
