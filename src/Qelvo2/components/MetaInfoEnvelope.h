// The envelope in which a module carries its description. It obscures the text and shows damage. It protects nothing,
// since every module holds the key. Numbers are little-endian.
//
//     signature (16) | digest of the rest (16) | size of the payload (4) | payload, enciphered with DES
//     payload: length of the text (4) | 0 (4) | XML text | zeros up to a whole block
#pragma once

#include "Qelvo2/components/AlignedByteBuffer.h"
#include "Qelvo2/propsys/Dom.h"

#include <span>

/// E_INVALIDARG for anything but an undamaged envelope.
HRESULT VerifyMetaInfoBlob(std::span<const uint8_t> blob);

/// Uses the envelope up. The classes of the document must be registered.
HRESULT LoadMetaInfoDocument(std::string& text, std::unique_ptr<CPSDOM>& document, CAlignedByteBuffer envelope);

/// E_INVALIDARG for a document too large for any reader.
HRESULT EncodeMetaInfoBlob(CAlignedByteBuffer& out, const CPSDOM* document);
HRESULT WriteMetaInfoBlobFile(const CAlignedByteBuffer& envelope, const wchar_t* path);

/// MD5 with the bytes of each 32-bit word reversed. E_INVALIDARG without data.
HRESULT MD5Digest(CAlignedByteBuffer& out, std::span<const uint8_t> data);

/// These two fill the data up to whole blocks with zeros and treat each block on its own, under the key's first
/// eight bytes. E_INVALIDARG without data or with a shorter key.
HRESULT DESEncryptBuffer(CAlignedByteBuffer& data, std::span<const uint8_t> key);
HRESULT DESDecryptBuffer(CAlignedByteBuffer& data, std::span<const uint8_t> key);
