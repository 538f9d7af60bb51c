// A block of bytes as text: its size in eight digits, then four characters for every three bytes.
#pragma once

#include "platform/Win32.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using CPSByteBuffer = std::vector<uint8_t>;

HRESULT EncodeByteBufferText(const CPSByteBuffer& buffer, std::string& text);

/// S_FALSE for a size of 0; E_FAIL without a size or with a negative one. Bytes that the text lacks are 0.
HRESULT DecodeByteBufferText(CPSByteBuffer& buffer, std::string_view text);

/// How many of the bytes that the text announces it lacks.
size_t MissingBytesOf(std::string_view text);
