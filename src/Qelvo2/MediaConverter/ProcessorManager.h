#pragma once

#include "Qelvo2/components/MCUnknown.h"

#include <zar9/Processing.h>

class CZAR9MediaConverterProcessorManager : public Implements<CMCUnknown, IZAR9MediaConverterProcessorManager> {
public:
    STDMETHODIMP CreateFilter(LONG filterType, IZAR9MediaConverterFilter** filter) override;
    STDMETHODIMP CreateProcessor(LONG processorType, IZAR9MediaConverterProcessorJob** processor) override;
};
