// One decoder serves every codec. The classes differ in what else callers expect to find on them.
#pragma once

#include "filters/core/Stage.h"

#include <zar9/filters/Decoders.h>

class Subpictures;

/// The three answers of a stage that decodes.
bool CanDecode(const CMediaType& type);
MediaTypes DecodedTypes(const CMediaType& type);
HRESULT OpenDecoding(const CUnitInputPin& input, const CMediaType& outputType, ProcessorPtr& processor,
                     Subpictures* subpictures = nullptr);

enum class Decodes { Video, Audio, Both };

class CDecoder : public CStage {
public:
    CDecoder(REFCLSID clsid, IUnknown* outer, Decodes kind)
        : CStage(clsid, outer, UnitForm::Packets, Threading::OwnThread), m_kind(kind)
    {}

protected:
    bool AcceptsInput(const CMediaType& type) override;
    MediaTypes OutputTypes() override { return DecodedTypes(Input().Type()); }
    HRESULT Open(ProcessorPtr& processor) override { return OpenDecoding(Input(), Output().Type(), processor); }

private:
    const Decodes m_kind;
};

/// Blends in the DVD subpictures that reach its second input.
class CSubpictureVideoDecoder final : public CDecoder {
public:
    CSubpictureVideoDecoder(REFCLSID clsid, IUnknown* outer);

private:
    HRESULT Open(ProcessorPtr& processor) override;

    Subpictures& m_subpictures;
};

/// Always decodes at full resolution.
class CDvDecoder final : public Implements<CDecoder, IIPDVDec> {
public:
    CDvDecoder(REFCLSID clsid, IUnknown* outer) : Implements(clsid, outer, Decodes::Video) {}

    STDMETHODIMP get_IPDisplay(int* resolution) override;
    STDMETHODIMP put_IPDisplay(int resolution) override;
};

/// Always mixes down.
class CAacDecoder final : public Implements<CDecoder, IZAR9AacDecoderSettings> {
public:
    CAacDecoder(REFCLSID clsid, IUnknown* outer) : Implements(clsid, outer, Decodes::Audio) {}

    STDMETHODIMP SetStereoDownmix(LONG enable) override { return enable ? S_OK : E_NOTIMPL; }
};

/// Keeps the stream's own level, so that nothing clips: a setting that would change it has no effect and gives S_FALSE.
class CAc3Decoder final : public Implements<CDecoder, IZAR9Ac3DecoderSettings> {
public:
    CAc3Decoder(REFCLSID clsid, IUnknown* outer) : Implements(clsid, outer, Decodes::Audio) {}

    STDMETHODIMP GetGain(double* master, double* current) override;
    STDMETHODIMP SetGain(double) override { return S_FALSE; }
    STDMETHODIMP SetAutoGain(LONG) override { return S_FALSE; }
    STDMETHODIMP SetNormalize(LONG) override { return S_FALSE; }
    STDMETHODIMP GetDynamicRange(LONG* compress, double* power, double* level) override;
};
