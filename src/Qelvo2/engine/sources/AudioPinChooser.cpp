/*
 * Hands out a splitter's audio pins by stream ID or by index, leaving null in the list for each
 * one taken.
 */
#include "Qelvo2/engine/sources/AudioPinChooser.h"

#include <zar9/filters/Sources.h>

namespace {

bool HasStreamId(const ComPtr<IPin>& pin, uint32_t id)
{
    const auto pinInfo = pin.TryAs<IZAR9SplitterPinInfo>();
    ZAR9StreamInfo info{};
    return pinInfo && SUCCEEDED(pinInfo->GetStreamInfo(&info)) && info.streamId == id;
}

} // namespace

ComPtr<IPin> AudioPinChooser::Take(const StreamSelector& selector)
{
    return selector.IsIDEmpty() ? TakeByIndex(selector.GetIndex()) : TakeById(selector.GetSID());
}

ComPtr<IPin> AudioPinChooser::TakeByIndex(size_t index)
{
    // With three free pins and the cursor at 0, index 2 takes the third and leaves the cursor
    // alone. Index 0 then takes the first and moves it to 1.
    if (index > m_cursor && index < m_pins.size() && m_pins[index])
        return std::move(m_pins[index]);
    while (m_cursor < m_pins.size() && !m_pins[m_cursor])
        ++m_cursor;
    return m_cursor < m_pins.size() ? std::move(m_pins[m_cursor++]) : nullptr;
}

ComPtr<IPin> AudioPinChooser::TakeById(uint32_t id)
{
    for (size_t i = 0; i < m_pins.size(); ++i) {
        if (HasStreamId(m_pins[i], id) && !IsPinConnected(m_pins[i].Get())) {
            // Later requests by index go on behind this pin, even if the cursor was further on
            // before.
            m_cursor = i + 1;
            return std::move(m_pins[i]);
        }
    }
    // Beyond any valid index, so requests by index get null until an ID is found.
    m_cursor = m_pins.size() + 1;
    return nullptr;
}
