// The fixed options of those decoders that have any.
#pragma once

#include "platform/DirectShow.h"

/// Asks for the full resolution, if `clsid` is that of the DV decoder. S_FALSE without a decoder or a class ID.
HRESULT ConfigureDvDecoder(IBaseFilter* decoder, REFCLSID clsid);

/// S_FALSE when the decoder has no such options.
HRESULT ConfigureAc3Decoder(IBaseFilter* decoder);

HRESULT ConfigureAacDecoder(IBaseFilter* decoder);
