// GUIDs written as text, and the interface ID that belongs to an interface type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#ifdef _WIN32
#include <guiddef.h>
#else
#include <zar9/posix/Types.h>
#endif

namespace zar9 {

/// Reads the registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", in either case.
constexpr std::optional<GUID> ParseGuid(std::string_view text)
{
    // A dot stands for a hexadecimal digit; the braces and hyphens must match exactly.
    constexpr std::string_view kShape = "{........-....-....-....-............}";
    // Both runs hold 16 digits, so the position modulo 16 is the value in either case: "B" is
    // found at 11 and "b" at 27, and both give 11.
    constexpr std::string_view kDigits = "0123456789ABCDEF0123456789abcdef";
    if (text.size() != kShape.size())
        return std::nullopt;

    // The 32 digits fill two 64-bit halves, 16 each. The count moves on digits only, so hyphens do
    // not shift the split.
    uint64_t halves[2] = {};
    for (size_t i = 0, count = 0; i < text.size(); ++i) {
        const size_t digit = kDigits.find(text[i]);
        if (kShape[i] == '.' && digit != kDigits.npos) {
            uint64_t& half = halves[count++ / 16];
            half = half << 4 | digit % 16;
        } else if (kShape[i] == '.' || kShape[i] != text[i]) {
            return std::nullopt;
        }
    }

    // The first half holds 8, 4 and 4 digits from the top down: "{00000001-0002-0003-" makes it
    // 0x0000000100020003, which the shifts and narrowing casts split into 1, 2 and 3.
    GUID guid{uint32_t(halves[0] >> 32), uint16_t(halves[0] >> 16), uint16_t(halves[0]), {}};
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = uint8_t(halves[1] >> (56 - 8 * i));
    return guid;
}

} // namespace zar9

/// "{...}"_guid; a malformed text does not compile.
consteval GUID operator""_guid(const char* text, size_t length)
{
    // On an empty optional, value() throws, which a constant expression may not do; this is what
    // turns a bad text into a compile error.
    return zar9::ParseGuid({text, length}).value();
}

// Where there is no __uuidof, the general form is deleted, so an interface without its own
// specialisation is refused at compile time.
template <class Interface>
const IID& IidOf()
#ifdef _WIN32
{
    return __uuidof(Interface);
}
#else
    = delete;
#endif

/// Stands before the definition of an interface; gives it IID_Name and IidOf<Name>().
#define ZAR9_INTERFACE_ID(Name, text)                                                                                  \
    struct Name;                                                                                                       \
    inline constexpr IID IID_##Name = text##_guid;                                                                     \
    template <>                                                                                                        \
    inline const IID& IidOf<Name>()                                                                                    \
    {                                                                                                                  \
        return IID_##Name;                                                                                             \
    }
