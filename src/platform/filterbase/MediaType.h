#pragma once

#include "platform/DirectShow.h"

#include <span>
#include <vector>

/// An AM_MEDIA_TYPE that owns its format block. Copying throws when memory runs out.
class CMediaType : public AM_MEDIA_TYPE {
public:
    CMediaType() : CMediaType(GUID_NULL, GUID_NULL) {}
    CMediaType(REFGUID major, REFGUID sub);
    CMediaType(const AM_MEDIA_TYPE& other);
    CMediaType(const CMediaType& other) : CMediaType(static_cast<const AM_MEDIA_TYPE&>(other)) {}
    CMediaType(CMediaType&& other) noexcept;
    ~CMediaType();

    CMediaType& operator=(CMediaType other) noexcept;

    /// Compares the three GUIDs and the format block.
    bool operator==(const CMediaType& other) const;

    /// Whether the major type or the format type is left open, so that this is a pattern for types.
    bool IsPartial() const;

    /// Whether every GUID that the pattern gives is this type's.
    bool Matches(const AM_MEDIA_TYPE& pattern) const;

    std::span<const BYTE> FormatBytes() const { return {pbFormat, cbFormat}; }

    /// Null unless the format is of the given type and long enough to hold a Block.
    template <class Block>
    const Block* FormatAs(REFGUID format) const
    {
        return formattype == format && cbFormat >= sizeof(Block) ? reinterpret_cast<const Block*>(pbFormat) : nullptr;
    }

    template <class Block>
    Block* FormatAs(REFGUID format)
    {
        return const_cast<Block*>(std::as_const(*this).FormatAs<Block>(format));
    }

    void SetFormatBytes(REFGUID format, std::span<const BYTE> head, std::span<const BYTE> tail = {});

    /// Makes the format block from a structure and the bytes that follow it.
    template <class Block>
    void SetFormat(REFGUID format, const Block& block, std::span<const BYTE> extra = {})
    {
        SetFormatBytes(format, {reinterpret_cast<const BYTE*>(&block), sizeof block}, extra);
    }

    /// Empties the type and gives the address for an out parameter to fill.
    AM_MEDIA_TYPE* Put();

    /// Fills an out parameter with a copy that the caller frees.
    HRESULT CopyTo(AM_MEDIA_TYPE* out) const;

    /// A copy in task memory, as enumerators and samples hand it out.
    [[nodiscard]] AM_MEDIA_TYPE* Clone() const;

    /// Takes over and frees what an enumerator or a sample has handed out. Null gives the empty type.
    static CMediaType Adopt(AM_MEDIA_TYPE* type);

private:
    AM_MEDIA_TYPE Detach() noexcept;
};

using MediaTypes = std::vector<CMediaType>;
