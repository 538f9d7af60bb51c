#include "platform/posix/Errors.h"

#include <string>
#include <string_view>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// The first character that needs one, two and three continuation bytes.
constexpr char32_t kFirstWithTail[] = {0, 0x80, 0x800, 0x10000};

bool IsCharacter(char32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

/// Takes one character, or one malformed sequence, off the front of the text.
char32_t TakeCharacter(std::string_view& text)
{
    const auto takeByte = [&] {
        const uint8_t byte = text.front();
        text.remove_prefix(1);
        return byte;
    };

    const uint8_t lead = takeByte();
    if (lead < 0x80)
        return lead;
    if (lead < 0xC2 || lead > 0xF4)
        return kReplacement;

    const int tail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t value = lead & (0x3F >> tail);
    for (int i = 0; i < tail; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return kReplacement;
        value = value << 6 | (takeByte() & 0x3F);
    }
    return value >= kFirstWithTail[tail] && IsCharacter(value) ? value : kReplacement;
}

std::wstring Convert(std::string_view text)
{
    std::wstring wide;
    while (!text.empty())
        wide += static_cast<wchar_t>(TakeCharacter(text));
    return wide;
}

std::string Convert(std::wstring_view text)
{
    constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t unit : text) {
        const char32_t value = IsCharacter(unit) ? unit : kReplacement;
        int tail = (value >= kFirstWithTail[1]) + (value >= kFirstWithTail[2]) + (value >= kFirstWithTail[3]);
        bytes += static_cast<char>(kLeadMarks[tail] | value >> (6 * tail));
        while (tail-- > 0)
            bytes += static_cast<char>(0x80 | (value >> (6 * tail) & 0x3F));
    }
    return bytes;
}

/// A negative length takes the text with its terminator; a capacity of 0 only measures.
template <class From, class To>
int ConvertInto(UINT codePage, const From* text, int length, To* out, int capacity)
try {
    const bool isUtf8 = codePage == CP_UTF8 || codePage == CP_ACP || codePage == CP_THREAD_ACP;
    if (!isUtf8 || !text || length == 0 || capacity < 0 || (capacity > 0 && !out))
        return Fail(ERROR_INVALID_PARAMETER);

    const size_t count = length < 0 ? std::char_traits<From>::length(text) + 1 : length;
    const std::basic_string<To> converted = Convert(std::basic_string_view(text, count));
    if (capacity > 0 && converted.copy(out, capacity) < converted.size())
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<int>(converted.size());
} catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int capacity)
{
    return ConvertInto(codePage, text, length, out, capacity);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int capacity, LPCSTR, BOOL*)
{
    return ConvertInto(codePage, text, length, out, capacity);
}
