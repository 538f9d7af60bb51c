/*
 * Sets fixed options on DV, AC-3 and AAC decoders through their settings interfaces, stopping at
 * the first setter that fails.
 */
#include "Qelvo2/engine/sources/DecoderOptions.h"

#include <zar9/filters/Decoders.h>

namespace {

// About twice the amplitude: 10^(6/20) is 1.995.
constexpr double kAc3GainDecibels = 6;

} // namespace

HRESULT ConfigureDvDecoder(IBaseFilter* decoder, REFCLSID clsid)
{
    RETURN_HR_IF(S_FALSE, !decoder || clsid == GUID_NULL);
    RETURN_HR_IF(S_OK, clsid != CLSID_DVVideoCodec);
    ComPtr<IIPDVDec> settings;
    int resolution = 0;
    RETURN_IF_FAILED(Query(decoder, settings));
    // The value is not used, but a decoder that cannot report its resolution is left unchanged and
    // its error returned.
    RETURN_IF_FAILED(settings->get_IPDisplay(&resolution));
    return settings->put_IPDisplay(DVRESOLUTION_FULL);
}

HRESULT ConfigureAc3Decoder(IBaseFilter* decoder)
{
    RETURN_IF_NULL(decoder);
    const auto settings = TryQuery<IZAR9Ac3DecoderSettings>(decoder);
    RETURN_HR_IF(S_FALSE, !settings);

    double unused[2] = {};
    LONG compress = 0;
    RETURN_IF_FAILED(settings->GetGain(&unused[0], &unused[1]));
    RETURN_IF_FAILED(settings->SetGain(kAc3GainDecibels));
    RETURN_IF_FAILED(settings->SetNormalize(TRUE));
    RETURN_IF_FAILED(settings->SetAutoGain(TRUE));
    RETURN_IF_FAILED(settings->SetGain(kAc3GainDecibels));
    // Its result does not count: the options are already set, so a failure here still gives S_OK.
    settings->GetDynamicRange(&compress, &unused[0], &unused[1]);
    return S_OK;
}

HRESULT ConfigureAacDecoder(IBaseFilter* decoder)
{
    ComPtr<IZAR9AacDecoderSettings> settings;
    RETURN_IF_FAILED(Query(decoder, settings));
    return settings->SetStereoDownmix(TRUE);
}
