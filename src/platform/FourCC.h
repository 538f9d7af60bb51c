// Four-character codes and audio format tags, and the media subtypes that stand for them.
#pragma once

#include <zar9/Com.h>

constexpr uint32_t FourCC(const char (&code)[5])
{
    return uint8_t(code[0]) | uint8_t(code[1]) << 8 | uint8_t(code[2]) << 16 | uint32_t(uint8_t(code[3])) << 24;
}

/// The subtype of a four-character code or a format tag.
constexpr GUID SubtypeFromCode(uint32_t code)
{
    GUID subtype = "{00000000-0000-0010-8000-00AA00389B71}"_guid;
    subtype.Data1 = code;
    return subtype;
}

constexpr GUID SubtypeFromFourCC(const char (&code)[5])
{
    return SubtypeFromCode(FourCC(code));
}

/// Nothing for a subtype that is not made from a code.
inline std::optional<uint32_t> CodeOfSubtype(REFGUID subtype)
{
    if (subtype != SubtypeFromCode(subtype.Data1))
        return std::nullopt;
    return subtype.Data1;
}
