/*
 * Writes bytes as groups of four characters behind a decimal size, and reads them back. Encoding
 * packs three bytes with the first one highest but emits the six-bit digits from the lowest up;
 * DecodeGroup puts the digits back in that order. The size in front tells how many decoded bytes
 * count, so no padding mark is needed.
 */
#include "Qelvo2/propsys/ByteBuffer.h"

#include "Qelvo2/propsys/ValueText.h"
#include "platform/support/Result.h"
#include "platform/support/Text.h"

#include <array>

namespace {

// Stored documents depend on this order.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kSizeDigits = 8;
constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupCharacters = 4;
constexpr size_t kCharacterBits = 6;

/// The place of each character in the alphabet, or the place behind it for a stranger.
constexpr auto kPlaces = [] {
    std::array<uint8_t, 256> places{};
    for (size_t character = 0; character < places.size(); ++character)
        places[character] = uint8_t(std::min(kAlphabet.find(char(character)), kAlphabet.size()));
    return places;
}();

/// Negative when the text has no valid size.
int32_t AnnouncedSize(std::string_view text)
{
    return text.size() < kSizeDigits ? -1 : CPSValueText::ToLong(text.substr(0, kSizeDigits));
}

uint32_t DecodeGroup(std::string_view characters)
{
    uint32_t group = 0;
    for (size_t i = 0; i < characters.size(); ++i)
        group |= uint32_t(kPlaces[uint8_t(characters[i])]) << (kCharacterBits * i);
    return group;
}

} // namespace

HRESULT EncodeByteBufferText(const CPSByteBuffer& buffer, std::string& text)
{
    text = FormatText("%08u", unsigned(buffer.size()));
    for (size_t start = 0; start < buffer.size(); start += kGroupBytes) {
        uint32_t group = 0;
        // Places behind the last byte are filled with zeros, so even a single byte yields four
        // characters.
        for (size_t i = start; i < start + kGroupBytes; ++i)
            group = group << 8 | (i < buffer.size() ? buffer[i] : 0);
        // The bytes 1, 2, 3 make 0x010203, whose digits from the lowest up are 3, 8, 16 and 0, so
        // the text is "00000003DIQA". Usual Base64 would give "AQID", so the two cannot be
        // exchanged.
        for (size_t i = 0; i < kGroupCharacters; ++i, group >>= kCharacterBits)
            text += kAlphabet[group % kAlphabet.size()];
    }
    return S_OK;
}

HRESULT DecodeByteBufferText(CPSByteBuffer& buffer, std::string_view text)
try {
    buffer = CPSByteBuffer();
    const int32_t size = AnnouncedSize(text);
    RETURN_HR_IF(E_FAIL, size < 0);
    RETURN_HR_IF(S_FALSE, size == 0);

    // The new bytes are zero, which is what remains where the text ends early.
    buffer.resize(size);
    size_t filled = 0;
    for (size_t start = kSizeDigits; start < text.size(); start += kGroupCharacters) {
        const uint32_t group = DecodeGroup(text.substr(start, kGroupCharacters));
        // The bound drops the filler of the last group and any text beyond the announced size.
        for (int shift = 16; shift >= 0 && filled < buffer.size(); shift -= 8)
            buffer[filled++] = uint8_t(group >> shift);
    }
    return S_OK;
}
CATCH_RETURN()

size_t MissingBytesOf(std::string_view text)
{
    const int32_t size = AnnouncedSize(text);
    if (size <= 0)
        return 0;
    // Only whole groups count. "00000006DIQA" holds 3 of its 6 bytes, so 3 are missing. The
    // subtraction cannot wrap, since a positive size implies at least eight characters.
    const size_t held = (text.size() - kSizeDigits) / kGroupCharacters * kGroupBytes;
    return size - std::min<size_t>(size, held);
}
