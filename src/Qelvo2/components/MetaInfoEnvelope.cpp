#include "Qelvo2/components/MetaInfoEnvelope.h"

#include "Qelvo2/components/Des.h"
#include "Qelvo2/components/Md5.h"
#include "Qelvo2/propsys/QVBFile.h"
#include "Qelvo2/propsys/Xml.h"

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::span<const uint8_t>;

constexpr size_t kConstantBytes = 16;
constexpr uint8_t kSignatureText[] = ZAR9_METAINFO_SIGNATURE;
constexpr uint8_t kKeyText[] = ZAR9_METAINFO_KEY;
static_assert(sizeof(kSignatureText) == kConstantBytes + 1 && sizeof(kKeyText) == kConstantBytes + 1,
              "ZAR9_METAINFO_SIGNATURE and ZAR9_METAINFO_KEY must have 16 characters each");
constexpr Bytes kSignature(kSignatureText, kConstantBytes);

constexpr size_t kDigestOffset = 16;
constexpr size_t kSizeOffset = 32;
constexpr size_t kPayloadOffset = 36;
constexpr size_t kTextOffset = 8; ///< Within the payload.
constexpr size_t kSmallestPayload = 16;
constexpr size_t kLargestPayload = 2 << 20;
constexpr size_t kBlockBytes = 8;

uint32_t NumberAt(Bytes bytes, size_t offset)
{
    uint32_t number;
    std::memcpy(&number, &bytes[offset], sizeof(number));
    return number;
}

void SetNumberAt(CAlignedByteBuffer& bytes, size_t offset, size_t value)
{
    const auto number = static_cast<uint32_t>(value);
    std::memcpy(&bytes[offset], &number, sizeof(number));
}

uint64_t LoadBlock(const uint8_t* bytes)
{
    uint64_t block = 0;
    for (size_t i = 0; i < kBlockBytes; ++i)
        block = block << 8 | bytes[i];
    return block;
}

template <class Word>
void StoreHighestFirst(uint8_t* bytes, Word word)
{
    for (size_t i = sizeof(word); i-- > 0; word >>= 8)
        bytes[i] = static_cast<uint8_t>(word);
}

CAlignedByteBuffer DigestOf(Bytes data)
{
    const Md5Words words = Md5(data);
    CAlignedByteBuffer digest(sizeof(words));
    for (size_t i = 0; i < words.size(); ++i)
        StoreHighestFirst(&digest[i * sizeof(words[i])], words[i]);
    return digest;
}

CAlignedByteBuffer MakeKey()
{
    return DigestOf({kKeyText, kConstantBytes});
}

HRESULT DESCryptBuffer(CAlignedByteBuffer& data, Bytes key, Des::Direction direction)
{
    RETURN_HR_IF(E_INVALIDARG, data.empty() || key.size() < kBlockBytes);
    data.resize((data.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes);
    const Des cipher(LoadBlock(key.data()), direction);
    for (size_t start = 0; start < data.size(); start += kBlockBytes)
        StoreHighestFirst(&data[start], cipher.Crypt(LoadBlock(&data[start])));
    return S_OK;
}

} // namespace

HRESULT VerifyMetaInfoBlob(Bytes blob)
{
    RETURN_HR_IF(E_INVALIDARG, blob.size() < kPayloadOffset);
    RETURN_HR_IF(E_INVALIDARG, !std::ranges::equal(blob.first(kDigestOffset), kSignature));
    const size_t payloadSize = NumberAt(blob, kSizeOffset);
    RETURN_HR_IF(E_INVALIDARG, payloadSize < kSmallestPayload || payloadSize > kLargestPayload);
    const Bytes storedDigest = blob.subspan(kDigestOffset, kSizeOffset - kDigestOffset);
    return std::ranges::equal(storedDigest, DigestOf(blob.subspan(kSizeOffset))) ? S_OK : E_INVALIDARG;
}

HRESULT LoadMetaInfoDocument(std::string& text, std::unique_ptr<CPSDOM>& document, CAlignedByteBuffer envelope)
try {
    document.reset();
    text.clear();
    RETURN_IF_FAILED(VerifyMetaInfoBlob(envelope));

    CAlignedByteBuffer payload(envelope.begin() + kPayloadOffset, envelope.end());
    RETURN_IF_FAILED(DESDecryptBuffer(payload, MakeKey()));
    const size_t length = NumberAt(payload, 0);
    RETURN_HR_IF(E_INVALIDARG, length > payload.size() - kTextOffset);
    text.assign(reinterpret_cast<const char*>(payload.data()) + kTextOffset, length);
    return ObjectFromXMLText(document, text);
}
CATCH_RETURN()

HRESULT EncodeMetaInfoBlob(CAlignedByteBuffer& out, const CPSDOM* document)
try {
    RETURN_IF_NULL(document);
    std::string text;
    RETURN_IF_FAILED(ObjectToXMLText(text, document));
    RETURN_HR_IF(E_INVALIDARG, text.size() > kLargestPayload - kTextOffset);

    CAlignedByteBuffer payload(kTextOffset + text.size());
    SetNumberAt(payload, 0, text.size());
    std::ranges::copy(text, &payload[kTextOffset]);
    RETURN_IF_FAILED(DESEncryptBuffer(payload, MakeKey()));

    out = CAlignedByteBuffer(kPayloadOffset + payload.size());
    std::ranges::copy(kSignature, out.data());
    SetNumberAt(out, kSizeOffset, payload.size());
    std::ranges::copy(payload, &out[kPayloadOffset]);
    std::ranges::copy(DigestOf(Bytes(out).subspan(kSizeOffset)), &out[kDigestOffset]);
    return S_OK;
}
CATCH_RETURN()

HRESULT WriteMetaInfoBlobFile(const CAlignedByteBuffer& envelope, const wchar_t* path)
{
    RETURN_IF_NULL(path);
    RETURN_HR_IF(E_FAIL, envelope.empty());
    return SaveBytesToFile(path, envelope.data(), envelope.size());
}

HRESULT MD5Digest(CAlignedByteBuffer& out, Bytes data)
{
    RETURN_HR_IF(E_INVALIDARG, data.empty());
    out = DigestOf(data);
    return S_OK;
}

HRESULT DESEncryptBuffer(CAlignedByteBuffer& data, Bytes key)
{
    return DESCryptBuffer(data, key, Des::Direction::Encrypt);
}

HRESULT DESDecryptBuffer(CAlignedByteBuffer& data, Bytes key)
{
    return DESCryptBuffer(data, key, Des::Direction::Decrypt);
}
