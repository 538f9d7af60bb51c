/*
 * Adds the renderer's own progress to the position from upstream unless stopped, and resets that
 * progress when a seek sets the current position.
 */
#include "filters/muxers/Renderer.h"

STDMETHODIMP CRenderer::GetPositions(LONGLONG* current, LONGLONG* stop)
{
    RETURN_IF_FAILED(Implements::GetPositions(current, stop));
    if (current && !IsStopped())
        *current += m_position;
    return S_OK;
}

STDMETHODIMP CRenderer::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags)
{
    if (currentFlags & AM_SEEKING_PositioningBitsMask)
        m_position = 0;
    return Implements::SetPositions(current, currentFlags, stop, stopFlags);
}
