/*
 * Hands out the pin that feeds the muxer, and connects or drops the encoder before it; the input
 * type passed to the connecting call is what IsConnected tests, and discarding the encoder clears
 * it.
 */
#include "Qelvo2/writers/EncoderChain.h"

#include "Qelvo2/engine/graph/Pins.h"

HRESULT CEncoderChain::GetOutputPin(ComPtr<IPin>& pin) const
{
    const AutoLock lock(m_lock);
    pin.Reset();
    if (m_encoder)
        return ::GetOutputPin(m_encoder.Get(), 0, pin);

    RETURN_HR_IF(E_FAIL, !PassesThrough());
    pin = m_passThroughPin;
    return pin ? S_OK : E_POINTER;
}

HRESULT CEncoderChain::ConnectEncoder(IPin* source, const AM_MEDIA_TYPE* type)
{
    return ConnectToFilter(source, m_encoder.Get(), FilterGraph(), type, &m_inputType);
}

void CEncoderChain::DiscardEncoder()
{
    DiscardFilter(m_encoder);
    m_passThroughPin.Reset();
    m_inputType.Reset();
}
