#include "Qelvo2/components/Des.h"
#include "Qelvo2/components/MetaInfoEnvelope.h"
#include "Qelvo2/components/ModuleDocuments.h"
#include "Qelvo2/propsys/Xml.h"
#include "support/Files.h"
#include "support/Results.h"

#include <cstring>

namespace {

CAlignedByteBuffer BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string HexOf(const CAlignedByteBuffer& bytes)
{
    std::string hex;
    for (const uint8_t byte : bytes)
        hex += FormatText("%02x", byte);
    return hex;
}

CAlignedByteBuffer SampleEnvelope()
{
    CMDCComComponentXMLDoc document;
    document.m_wsModuleName = L"\u00C4.DLL";
    CAlignedByteBuffer envelope;
    EXPECT_OK(EncodeMetaInfoBlob(envelope, &document));
    return envelope;
}

/// A sample envelope cut to a length, with another size field and the digest to match.
CAlignedByteBuffer Forged(size_t length, uint32_t sizeField)
{
    CAlignedByteBuffer envelope = SampleEnvelope(), digest;
    envelope.resize(length);
    std::memcpy(&envelope[32], &sizeField, sizeof(sizeField));
    MD5Digest(digest, std::span(envelope).subspan(32));
    std::ranges::copy(digest, &envelope[16]);
    return envelope;
}

TEST(Md5, GivesThePublishedDigestsWithEachWordReversed)
{
    const std::pair<std::string, const char*> kVectors[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& [message, published] : kVectors) {
        CAlignedByteBuffer digest;
        ASSERT_OK(MD5Digest(digest, BytesOf(message)));
        for (auto word = digest.begin(); word != digest.end(); word += 4)
            std::reverse(word, word + 4);
        EXPECT_EQ(HexOf(digest), published);
    }
}

TEST(Des, PassesRivestsTestOfEveryBox)
{
    uint64_t value = 0x9474B8E8C73BCA7D;
    for (int i = 0; i < 16; ++i)
        value = Des(value, i % 2 ? Des::Direction::Decrypt : Des::Direction::Encrypt).Crypt(value);
    EXPECT_EQ(value, 0x1B1A2DDB4C642438u);
}

TEST(Des, GivesThePublishedCodebookTextAndPadsWithZeros)
{
    const CAlignedByteBuffer key = BytesOf("\x01\x23\x45\x67\x89\xAB\xCD\xEF");
    CAlignedByteBuffer data = BytesOf("Now is the time for all !");
    ASSERT_OK(DESEncryptBuffer(data, key));
    EXPECT_EQ(HexOf(data).substr(0, 48), "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53");
    ASSERT_OK(DESDecryptBuffer(data, key));
    EXPECT_EQ(data, BytesOf("Now is the time for all !" + std::string(7, '\0')));
    EXPECT_HR(E_INVALIDARG, DESEncryptBuffer(data, BytesOf("1234567")));
}

TEST(MetaInfoEnvelope, CarriesADocumentThroughAFile)
{
    const TempFolder folder;
    ASSERT_OK(WriteMetaInfoBlobFile(SampleEnvelope(), (folder / L"blob").c_str()));
    const std::string bytes = ReadWholeFile(folder / L"blob");
    EXPECT_EQ(bytes.find("CMDC"), bytes.npos);

    std::string text;
    std::unique_ptr<CPSDOM> document;
    ASSERT_OK(LoadMetaInfoDocument(text, document, BytesOf(bytes)));
    EXPECT_EQ(DomCast<CMDCComComponentXMLDoc>(document.get())->m_wsModuleName, L"\u00C4.DLL");
    EXPECT_EQ(bytes.size(), 36 + (8 + text.size() + 7) / 8 * 8);
}

TEST(MetaInfoEnvelope, RefusesAnyChangedByte)
{
    CAlignedByteBuffer envelope = SampleEnvelope();
    for (uint8_t& byte : envelope) {
        byte ^= 1;
        EXPECT_HR(E_INVALIDARG, VerifyMetaInfoBlob(envelope));
        byte ^= 1;
    }
    EXPECT_HR(E_INVALIDARG, VerifyMetaInfoBlob(std::span(envelope).first(35)));
}

TEST(MetaInfoEnvelope, DoesNotTrustSizesBehindACorrectDigest)
{
    const size_t whole = SampleEnvelope().size();
    const struct {
        size_t length;
        uint32_t sizeField;
        HRESULT result;
    } kCases[] = {
        {whole, 16, S_OK},      {whole, 0x200000, S_OK}, {whole, 15, E_INVALIDARG},     {whole, 0x200001, E_INVALIDARG},
        {36, 16, E_INVALIDARG}, {37, 16, E_INVALIDARG},  {whole - 8, 16, E_INVALIDARG},
    };
    for (const auto& [length, sizeField, result] : kCases) {
        std::string text;
        std::unique_ptr<CPSDOM> document;
        EXPECT_HR(result, LoadMetaInfoDocument(text, document, Forged(length, sizeField)))
            << length << " " << sizeField;
        EXPECT_EQ(document != nullptr, result == S_OK);
    }

    CMDCComComponentXMLDoc huge;
    huge.m_wsModuleName.assign(0x200000, L'x');
    CAlignedByteBuffer envelope;
    EXPECT_HR(E_INVALIDARG, EncodeMetaInfoBlob(envelope, &huge));
}

} // namespace
