// Conversions of terminated texts into reused storage. Widen and Narrow give strings of their own.
#pragma once

#include "platform/Win32.h"

#include <vector>

/// A block that only grows. A text in it lasts until the next use. Null in, or no memory, gives null.
class ConversionBuffer {
public:
    /// Makes room for that many bytes and fills the whole block with zeros.
    HRESULT Reserve(size_t bytes);
    void Free() { m_block = std::vector<wchar_t>(); }

    char* WideToUtf8(const wchar_t* text);
    wchar_t* Utf8ToWide(const char* text);

private:
    std::vector<wchar_t> m_block;
};

/// These two return `out`, or null when a pointer is null or the text does not fit.
wchar_t* MultiByteToWide(wchar_t* out, const char* in, int outChars, UINT codePage);
char* WideToMultiByte(char* out, const wchar_t* in, int outBytes, UINT codePage);
