/*
 * Converts terminated texts between wide characters and a code page. ConversionBuffer sizes its
 * block for the worst case and then calls the two free functions, which write into storage given
 * by the caller.
 */
#include "Qelvo2/propsys/Conversions.h"

#include "platform/support/Result.h"

#include <cstring>
#include <cwchar>

namespace {

constexpr size_t kLongestUtf8Character = 4;
constexpr int kThroughTerminator = -1;

} // namespace

HRESULT ConversionBuffer::Reserve(size_t bytes)
try {
    // The extra element covers the remainder of the division, and the larger of both sizes keeps
    // the block from shrinking.
    m_block.assign(std::max(m_block.size(), bytes / sizeof(wchar_t) + 1), L'\0');
    return S_OK;
}
CATCH_RETURN()

char* ConversionBuffer::WideToUtf8(const wchar_t* text)
{
    // Allows four bytes for each element, terminator included: "ab" reserves 12.
    const size_t bytes = text ? (std::wcslen(text) + 1) * kLongestUtf8Character : 0;
    if (!text || FAILED(Reserve(bytes)))
        return nullptr;
    char* block = reinterpret_cast<char*>(m_block.data());
    WideToMultiByte(block, text, static_cast<int>(bytes), CP_UTF8);
    return block;
}

wchar_t* ConversionBuffer::Utf8ToWide(const char* text)
{
    const size_t characters = text ? std::strlen(text) + 1 : 0;
    if (!text || FAILED(Reserve(characters * sizeof(wchar_t))))
        return nullptr;
    MultiByteToWide(m_block.data(), text, static_cast<int>(characters), CP_UTF8);
    return m_block.data();
}

wchar_t* MultiByteToWide(wchar_t* out, const char* in, int outChars, UINT codePage)
{
    if (!out || !in || outChars <= 0)
        return nullptr;
    out[0] = L'\0';
    // With -1 as length the terminator is converted too, so the result is terminated; 0 means
    // failure, such as too little room.
    return MultiByteToWideChar(codePage, 0, in, kThroughTerminator, out, outChars) ? out : nullptr;
}

char* WideToMultiByte(char* out, const wchar_t* in, int outBytes, UINT codePage)
{
    if (!out || !in || outBytes <= 0)
        return nullptr;
    out[0] = '\0';
    return WideCharToMultiByte(codePage, 0, in, kThroughTerminator, out, outBytes, nullptr, nullptr) ? out : nullptr;
}
