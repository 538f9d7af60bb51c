// Any bytes that a module may carry as its description.
#include "Qelvo2/components/FilterModuleDocuments.h"
#include "Qelvo2/components/MetaInfoEnvelope.h"
#include "Qelvo2/components/ModuleDocuments.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kDigestOffset = 16;
constexpr size_t kSizeOffset = 32;

void Open(const CAlignedByteBuffer& envelope)
{
    std::string text;
    std::unique_ptr<CPSDOM> document;
    LoadMetaInfoDocument(text, document, envelope);
}

/// No fuzzer guesses a digest, so the input also gets the signature and the digest of a sound envelope.
CAlignedByteBuffer Seal(std::span<const uint8_t> section)
{
    CAlignedByteBuffer envelope, digest;
    const CMDCComComponentXMLDoc document;
    EncodeMetaInfoBlob(envelope, &document);
    envelope.resize(kSizeOffset);
    envelope.insert(envelope.end(), section.begin(), section.end());
    MD5Digest(digest, section);
    std::ranges::copy(digest, envelope.begin() + kDigestOffset);
    return envelope;
}

/// The size field and the enciphered form of a payload.
CAlignedByteBuffer Encipher(std::span<const uint8_t> payload)
{
    constexpr std::string_view kKeyConstant = ZAR9_METAINFO_KEY;
    CAlignedByteBuffer key, section(payload.begin(), payload.end());
    MD5Digest(key, {reinterpret_cast<const uint8_t*>(kKeyConstant.data()), kKeyConstant.size()});
    DESEncryptBuffer(section, key);
    const auto size = static_cast<uint32_t>(section.size());
    section.insert(section.begin(), sizeof(size), 0);
    std::memcpy(section.data(), &size, sizeof(size));
    return section;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InitComMetaInfoClasses();
    InitFilterMetaInfoClasses();
    Open({data, data + size});
    Open(Seal({data, size}));
    Open(Seal(Encipher({data, size})));
    return 0;
}
