#pragma once

#include "platform/DirectShow.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

/// Bytes that can be read in any order, by one thread at a time.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual int64_t Size() const = 0;
    /// Fills the whole buffer, or fails. It never reaches past Size().
    virtual HRESULT Read(int64_t position, std::span<BYTE> buffer) = 0;

    /// The part of a buffer that can be filled from `position`.
    std::span<BYTE> Clip(int64_t position, std::span<BYTE> buffer) const;
};

using ByteSourcePtr = std::unique_ptr<ByteSource>;

HRESULT OpenFileBytes(const std::wstring& path, ByteSourcePtr& bytes);
HRESULT OpenReaderBytes(ComPtr<IAsyncReader> reader, ByteSourcePtr& bytes);

/// For sources that are stored in blocks: fills the buffer with `readBlocks(first, count, data)`.
template <size_t BlockSize, class ReadBlocks>
HRESULT ReadThroughBlocks(int64_t position, std::span<BYTE> buffer, ReadBlocks readBlocks)
{
    const size_t skipped = position % BlockSize;
    const size_t count = (skipped + buffer.size() + BlockSize - 1) / BlockSize;
    const auto blocks = std::make_unique_for_overwrite<BYTE[]>(count * BlockSize);
    RETURN_IF_FAILED(readBlocks(uint32_t(position / BlockSize), uint32_t(count), blocks.get()));
    std::copy_n(blocks.get() + skipped, buffer.size(), buffer.begin());
    return S_OK;
}

inline constexpr HRESULT kReadFault = HRESULT_FROM_WIN32(ERROR_READ_FAULT);
