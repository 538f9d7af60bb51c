/*
 * Checks how the format blocks of media types are read, both directly and through the types that a
 * fake pin offers. Small helpers build a type from a header with optional extra bytes, cut its
 * block short or put types on a pin, and tables pair the results with expected values. Many cases
 * have a block that is shorter than its structure or than the length it declares; the readers then
 * have to report nothing, or stop at the end of the block.
 */
#include "Qelvo2/engine/graph/MediaType.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/graph/StreamInfo.h"

#include "support/FakeFilter.h"
#include "support/Results.h"

namespace {

constexpr BITMAPINFOHEADER kPalBitmap{40, 720, 576, 1, 12, FourCC("YV12")};

template <class Block>
CQVMediaType TypeWith(REFGUID major, REFGUID format, const Block& block, std::vector<BYTE> extra = {})
{
    CMediaType type(major, MEDIASUBTYPE_YV12);
    type.SetFormat(format, block, extra);
    return type;
}

// Takes a prefix of the block, so bytes must not exceed its length. The types stay as they were,
// which makes the block too short for the format it names.
CQVMediaType CutTo(const CMediaType& whole, size_t bytes)
{
    CMediaType type(whole.majortype, whole.subtype);
    type.SetFormatBytes(whole.formattype, whole.FormatBytes().first(bytes));
    return type;
}

std::vector<BYTE> ExtraDataOf(const CQVMediaType& type)
{
    // Checks along the way that the pointer is null exactly when the size is 0; the range built
    // below is then empty.
    EXPECT_EQ(type.GetExtraData() == nullptr, type.GetExtraDataSize() == 0);
    return {type.GetExtraData(), type.GetExtraData() + type.GetExtraDataSize()};
}

// Only the pin is returned, so it has to keep its filter alive once the local pointer is gone.
ComPtr<IPin> PinOffering(MediaTypes types)
{
    const auto filter = Make<FakeFilter>();
    return &filter->AddOutput(std::move(types));
}

TEST(MediaType, ReadsEveryVideoFormat)
{
    // Frame times are in units of 100 ns: 400'000 are 40 ms, hence the 25.0 frames per second
    // expected below.
    const VIDEOINFOHEADER plain{.AvgTimePerFrame = 400'000, .bmiHeader = kPalBitmap};
    VIDEOINFOHEADER2 extended{.AvgTimePerFrame = 400'000, .dwInterlaceFlags = 1};
    extended.bmiHeader = kPalBitmap;
    VIDEOINFOHEADER2 wide = extended;
    wide.dwPictAspectRatioX = 16;
    wide.dwPictAspectRatioY = 9;

    // Each row gives the aspect and the interlace flags. Without a picture aspect ratio in the
    // header the bitmap's 720 by 576 is used, and the plain header has no flags, which reads as 0.
    const std::tuple<CQVMediaType, int32_t, int32_t, uint32_t> cases[] = {
        {TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo, plain), 720, 576, 0},
        {TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo2, extended), 720, 576, 1},
        {TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo2, wide), 16, 9, 1},
        {TypeWith(MEDIATYPE_Stream, FORMAT_MPEGVideo, MPEG1VIDEOINFO{plain}), 720, 576, 0},
        {TypeWith(MEDIATYPE_Stream, FORMAT_MPEG2Video, MPEG2VIDEOINFO{wide}), 16, 9, 1},
    };
    for (const auto& [type, aspectX, aspectY, interlacing] : cases) {
        ASSERT_TRUE(type.GetBitmapInfoHeader());
        EXPECT_EQ(720, type.GetBitmapInfoHeader()->biWidth);
        EXPECT_EQ(25.0, type.GetFrameRate());
        EXPECT_EQ(std::tuple(aspectX, aspectY, interlacing),
                  std::tuple(type.GetAspectX(), type.GetAspectY(), type.GetInterlaceFlags()));
        EXPECT_TRUE(ExtraDataOf(type).empty());

        // VIDEOINFOHEADER takes 88 bytes, so 87 is one too few for even the smallest of these
        // formats.
        const CQVMediaType cut = CutTo(type, 87);
        EXPECT_FALSE(cut.GetBitmapInfoHeader());
        EXPECT_EQ(CQVMediaType::kNoFrameTime, cut.GetAvgTimePerFrame());
        EXPECT_EQ(-1.0, cut.GetFrameRate());
        EXPECT_EQ(-1, cut.GetAspectX());
    }
    // A frame time of 0 must not be divided by; the rate is reported as unknown, -1.0.
    EXPECT_EQ(-1.0, CQVMediaType(FakeVideoType(MEDIASUBTYPE_YV12, 2, 2, 0)).GetFrameRate());
    EXPECT_FALSE(CutTo(FakeAudioType(), 16).GetWaveFormatEx());
}

TEST(MediaType, ExtraDataNeverReachesBeyondTheBlock)
{
    // Three bytes always follow the header, whatever length is declared in cbSize.
    const auto audio = [](WORD tag, WORD declared) {
        return TypeWith(MEDIATYPE_Audio, FORMAT_WaveFormatEx, WAVEFORMATEX{.wFormatTag = tag, .cbSize = declared},
                        {1, 2, 3});
    };
    MPEG2VIDEOINFO mpeg{.cbSequenceHeader = 5000};
    // In little-endian order these are the bytes 1, 2, 3, 4. The extra data starts in this last
    // field of the structure and runs on into the appended 5, where the block ends in spite of the
    // 5000 declared.
    mpeg.dwSequenceHeader[0] = 0x04030201;

    // The smaller of the declared and the present length counts: 2 of 3 bytes, then 3 of 5000. The
    // extensible format needs 22 bytes for its own fields, so with 3 nothing is left over.
    const std::pair<CQVMediaType, std::vector<BYTE>> cases[] = {
        {audio(0xFF, 2), {1, 2}},
        {audio(0xFF, 5000), {1, 2, 3}},
        {audio(WAVE_FORMAT_EXTENSIBLE, 3), {}},
        {TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo, VIDEOINFOHEADER{}, {7}), {7}},
        {TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo2, VIDEOINFOHEADER2{}, {8, 9}), {8, 9}},
        {TypeWith(MEDIATYPE_Video, FORMAT_MPEGVideo, MPEG1VIDEOINFO{.cbSequenceHeader = 1, .bSequenceHeader = {6}}),
         {6}},
        {TypeWith(MEDIATYPE_Video, FORMAT_MPEG2Video, mpeg, {5}), {1, 2, 3, 4, 5}},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(expected, ExtraDataOf(type));
}

TEST(MediaType, SetCopiesTheBlockAndSurvivesItself)
{
    CQVMediaType type;
    EXPECT_HR(E_POINTER, type.Set(nullptr));
    const CMediaType source = FakeAudioType();
    EXPECT_OK(type.Set(&source));
    // Setting a type from itself must not free the block before it has been copied.
    EXPECT_OK(type.Set(&type));
    EXPECT_TRUE(type == source && type.pbFormat != source.pbFormat);
    type.Reset();
    EXPECT_FALSE(type.OrNull() || type.pbFormat);
}

TEST(PinTypes, AreFilteredByEveryListGiven)
{
    const auto pin = PinOffering({FakeAudioType(), FakeVideoType(MEDIASUBTYPE_YUY2), FakeVideoType(MEDIASUBTYPE_YV12)});
    const GuidList video = {MEDIATYPE_Video}, yv12 = {MEDIASUBTYPE_YV12}, plain = {FORMAT_VideoInfo}, none;
    MediaTypeList types;
    EXPECT_OK(EnumPinMediaTypes(types, pin.Get(), &video));
    EXPECT_EQ(2u, types.size());
    ASSERT_OK(EnumPinMediaTypes(types, pin.Get(), &video, &yv12));
    EXPECT_EQ(MEDIASUBTYPE_YV12, types.front().subtype);
    EXPECT_HR(S_FALSE, EnumPinMediaTypes(types, pin.Get(), &video, nullptr, &plain));
    // A null list means no restriction, whereas an empty one lets nothing through; the types of
    // the earlier call are cleared as well.
    EXPECT_HR(S_FALSE, EnumPinMediaTypes(types, pin.Get(), &none));
    EXPECT_TRUE(types.empty());

    EXPECT_OK(PinHasMediaType(pin.Get(), MEDIATYPE_Video, &MEDIASUBTYPE_YV12));
    EXPECT_HR(E_FAIL, PinHasMediaType(pin.Get(), MEDIATYPE_Audio, &MEDIASUBTYPE_YV12));
    EXPECT_HR(E_INVALIDARG, PinHasMediaType(pin.Get(), GUID_NULL));
}

TEST(StreamInfo, VideoAspectComesFromTheBestThatTheFormatHas)
{
    const auto plain = [](RECT source, RECT target) {
        return TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo, VIDEOINFOHEADER{source, target, 0, 0, 333'667, kPalBitmap});
    };
    // Only one half of the picture aspect ratio is set, so it has to be ignored.
    VIDEOINFOHEADER2 halfSet{.AvgTimePerFrame = 100, .dwPictAspectRatioX = 16};
    halfSet.bmiHeader = kPalBitmap;

    // The target rectangle is preferred, then the source, then the bitmap; a height of 0 rules a
    // rectangle out. In the last row the second type is used although the first has a 4:3 target,
    // and its frame time of 100, which would mean 100'000 frames per second, is reported as 0.
    const std::tuple<MediaTypes, uint32_t, uint32_t, double> cases[] = {
        {{plain({0, 0, 704, 480}, {0, 0, 4, 3})}, 4, 3, 29.97},
        {{plain({0, 0, 704, 480}, {0, 0, 4, 0})}, 704, 480, 29.97},
        {{plain({}, {})}, 720, 576, 29.97},
        {{plain({}, {0, 0, 4, 3}), TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo2, halfSet)}, 720, 576, 0},
    };
    for (const auto& [types, aspectX, aspectY, rate] : cases) {
        SourceVideoStreamInfo info;
        ASSERT_OK(GetVideoStreamInfo(PinOffering(types).Get(), info));
        EXPECT_EQ(std::tuple(584u, 720, 576, FourCC("YV12"), aspectX, aspectY),
                  std::tuple(info.size, info.width, info.height, info.compression, info.aspectX, info.aspectY));
        EXPECT_NEAR(rate, info.frameRate, 0.001);
    }
}

TEST(StreamInfo, ShortVideoBlocksAreNotRead)
{
    VIDEOINFOHEADER2 header;
    // 120 bytes would hold a VIDEOINFOHEADER2 but not the whole MPEG2VIDEOINFO, and 111 is one
    // byte short of the former.
    for (const CMediaType& type : {CutTo(TypeWith(MEDIATYPE_Video, FORMAT_MPEG2Video, MPEG2VIDEOINFO{}), 120),
                                   CutTo(FakeVideoType(MEDIASUBTYPE_YV12), 111),
                                   CutTo(TypeWith(MEDIATYPE_Video, FORMAT_VideoInfo, VIDEOINFOHEADER{}), 8)})
        EXPECT_HR(S_FALSE, GetPinVideoFormat(PinOffering({type}).Get(), header));
    // A pin without types is a failure, unlike one whose types cannot be read.
    EXPECT_HR(E_FAIL, GetPinVideoFormat(PinOffering({}).Get(), header));
}

TEST(StreamInfo, AudioIsReadFromWaveAndVorbisBlocks)
{
    // Read as bytes, this is two channels, a 32-bit rate made of the words 48'000 and 0, and 24
    // bits per sample.
    const uint16_t vorbis[] = {2, 0, 48'000, 0, 24};
    const auto without = TypeWith(kVorbisMajorType, "{6BDDFA7E-9F22-46A9-AB5E-884EFF294D9F}"_guid, vorbis);
    const auto withBits = TypeWith(MEDIATYPE_Audio, "{B36E107F-A938-4387-93C7-55E966757473}"_guid, vorbis);

    using Expected = std::tuple<int, int, int, int>;
    // 17 bytes are one short of WAVEFORMATEX, so the next type is used. Eight bytes of the first
    // Vorbis layout suffice, with 16 bits assumed; the second needs all ten. In the last row
    // nothing can be read, and the call still succeeds with zero values.
    const std::pair<MediaTypes, Expected> cases[] = {
        {{CutTo(FakeAudioType(), 17), FakeAudioType(0x55, 1, 8000)}, {0x55, 1, 8000, 16}},
        {{CutTo(without, 8)}, {0x674F, 2, 48'000, 16}},
        {{withBits}, {0x674F, 2, 48'000, 24}},
        {{CutTo(without, 7), CutTo(withBits, 9), FakeVideoType(MEDIASUBTYPE_YV12)}, {}},
    };
    for (const auto& [types, expected] : cases) {
        SourceAudioStreamInfo info;
        ASSERT_OK(GetAudioStreamInfo(PinOffering(types).Get(), info));
        EXPECT_EQ(552u, info.size);
        EXPECT_EQ(expected, Expected(info.formatTag, info.channels, info.samplesPerSecond, info.bitsPerSample));
    }
}

TEST(StreamInfo, DvBlockIsCopiedOnlyWhenItHasTheExactSize)
{
    CMediaType video(MEDIATYPE_Video, MEDIASUBTYPE_dvsd);
    // Four bytes too many: the kind is still recognised, but the block is not copied and the
    // structure comes back zeroed.
    video.SetFormat(FORMAT_DvInfo, DVINFO{7}, std::vector<BYTE>(4));
    DvKind kind;
    DVINFO info;
    EXPECT_OK(GetPinDVFormat(PinOffering({video}).Get(), kind, info));
    EXPECT_TRUE(kind == DvKind::Video && info.dwDVAAuxSrc == 0);
    EXPECT_OK(
        GetPinDVFormat(PinOffering({TypeWith(MEDIATYPE_Interleaved, FORMAT_DvInfo, DVINFO{7})}).Get(), kind, info));
    EXPECT_TRUE(kind == DvKind::Interleaved && info.dwDVAAuxSrc == 7);
    // The first type on offer decides, so the DV type in second place is not considered.
    EXPECT_HR(S_FALSE, GetPinDVFormat(PinOffering({FakeVideoType(MEDIASUBTYPE_YV12), video}).Get(), kind, info));
}

} // namespace
