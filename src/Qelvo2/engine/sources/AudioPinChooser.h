#pragma once

#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/graph/StreamSelector.h"

/// Deals a splitter's audio pins out to one request after the other, each pin once.
class AudioPinChooser {
public:
    explicit AudioPinChooser(IBaseFilter* splitter) : m_pins(PinsOf(splitter, PINDIR_OUTPUT, MEDIATYPE_Audio)) {}

    /// Null when there is none. A request by index gets the pin at the cursor, unless it names a free one further on.
    ComPtr<IPin> Take(const StreamSelector& selector);

    /// Follows the pin that was last taken in turn or by ID.
    size_t GetCursor() const { return m_cursor; }

private:
    ComPtr<IPin> TakeByIndex(size_t index);
    ComPtr<IPin> TakeById(uint32_t id);

    PinList m_pins; ///< Null where one has been taken.
    size_t m_cursor = 0;
};
