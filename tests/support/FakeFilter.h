#pragma once

#include "platform/filterbase/StreamPins.h"

#include <functional>

using TypePredicate = std::function<bool(const CMediaType&)>;

TypePredicate AnyType();
TypePredicate TypesLike(REFGUID major, REFGUID subtype = GUID_NULL);

/// Takes what its predicate allows and drops every sample.
class FakeInputPin : public CBaseInputPin {
public:
    FakeInputPin(CBaseFilter& filter, std::wstring name, TypePredicate predicate)
        : CBaseInputPin(filter, std::move(name)), accepts(std::move(predicate))
    {}

    STDMETHODIMP Receive(IMediaSample*) override { return CheckStreaming(); }
    bool Accepts(const CMediaType& type) override { return accepts(type); }

    TypePredicate accepts;
    /// Runs when the pin is connected: the place to add outputs or a spare input, or to refuse after all.
    std::function<HRESULT()> onConnect = [] { return S_OK; };

protected:
    HRESULT OnConnect() override { return onConnect(); }
};

/// Offers its types, and connects with those alone unless `accepts` is set.
class FakeOutputPin : public CBaseOutputPin {
public:
    FakeOutputPin(CBaseFilter& filter, std::wstring name, MediaTypes offered)
        : CBaseOutputPin(filter, std::move(name)), types(std::move(offered))
    {}

    MediaTypes OfferedTypes() override { return types; }
    bool Accepts(const CMediaType& type) override { return accepts ? accepts(type) : CBaseOutputPin::Accepts(type); }

    MediaTypes types;
    TypePredicate accepts;
};

/// A filter that is only pins. More interfaces come through Implements<FakeFilter, IFoo>, and the same goes for its
/// pins: AddOutput<CMyPin>(types).
class FakeFilter : public CBaseFilter {
public:
    explicit FakeFilter(REFCLSID clsid = GUID_NULL, IUnknown* outer = nullptr) : CBaseFilter(clsid, outer) {}

    template <class Pin = FakeInputPin>
    Pin& AddInput(TypePredicate accepts = AnyType())
    {
        Pin& pin = AddPin<Pin>(*this, L"In" + std::to_wstring(inputs.size()), std::move(accepts));
        inputs.push_back(&pin);
        return pin;
    }

    template <class Pin = FakeOutputPin>
    Pin& AddOutput(MediaTypes types)
    {
        Pin& pin = AddPin<Pin>(*this, L"Out" + std::to_wstring(outputs.size()), std::move(types));
        outputs.push_back(&pin);
        return pin;
    }

    /// As a muxer: whenever the input is connected, another like it appears.
    void AddSpareInput(TypePredicate accepts = AnyType());

    /// As a transform: one input, and one output that offers the type with which the input is connected.
    void AddPassThrough(TypePredicate accepts = AnyType());

    std::vector<FakeInputPin*> inputs;
    std::vector<FakeOutputPin*> outputs;

    std::function<HRESULT()> onStart = [] { return S_OK; };
    std::function<HRESULT()> onStop = [] { return S_OK; };

protected:
    HRESULT OnStart() override { return onStart(); }
    HRESULT OnStop() override { return onStop(); }
};

/// With a VIDEOINFOHEADER2.
CMediaType FakeVideoType(REFGUID subtype, LONG width = 320, LONG height = 240, REFERENCE_TIME frameTime = 400'000);

/// With a WAVEFORMATEX of 16 bits per sample.
CMediaType FakeAudioType(WORD formatTag = WAVE_FORMAT_PCM, WORD channels = 2, DWORD sampleRate = 44'100);
