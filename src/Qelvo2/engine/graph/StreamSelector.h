#pragma once

#include <cstdint>

/// Names a stream by its position among those of its kind, or by the ID that its source reports.
class StreamSelector {
public:
    void Reset() { *this = {}; }
    void SetIndex(uint16_t index);
    void SetID(uint8_t id);
    /// The form of job documents: below 32 an index, up to 999 an ID, from 1000 on an index plus 1000.
    void FromInt(int32_t value);

    uint8_t GetSID() const { return SID; }
    uint8_t GetSIDeX() const { return SIDeX; }
    uint16_t GetIndex() const { return SIndex; }
    bool IsValid() const { return m_valid; }
    /// Whether it selects by index.
    bool IsIDEmpty() const { return SID == 0 && SIDeX == 0; }

    /// Validity is not compared.
    bool operator==(const StreamSelector& other) const;

private:
    uint8_t SID = 0;
    uint8_t SIDeX = 0;
    uint16_t SIndex = 0;
    bool m_valid = false;
};
