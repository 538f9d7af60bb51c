/*
 * Turns a settings record from the application into the EncoderSetup of FFmpeg's mpeg4 encoder.
 * Configure copies the stored record out or replaces it under the filter's lock, and Setup derives
 * tag, effort, coding tools and rate control from it. Configure checks little beyond the version
 * and the bitrate, so Setup itself brings the table indexes and several numbers into range.
 */
#include "filters/encoders/VideoEncoders.h"
#include "platform/support/Text.h"

#include <algorithm>

namespace {

constexpr uint32_t kTags[] = {FourCC("ZAR9"), FourCC("DX50"), FourCC("XVID"), FourCC("MP4V"), FourCC("MP4S")};
constexpr AVFieldOrder kFieldOrders[] = {AV_FIELD_PROGRESSIVE, AV_FIELD_TT, AV_FIELD_BB};

/// How hard the encoder searches, from the highest quality to the fastest. The third is FFmpeg's own choice.
constexpr const char* kEfforts[] = {
    "mbd=rd:trellis=1:cmp=satd:subcmp=satd:flags=+mv4", "mbd=bits:flags=+mv4", "", "subq=4", "subq=2", "subq=1",
};

/// The profiles for hand-held and portable players allow only the tools of the simple profile.
bool IsSimpleProfile(const Mpeg4EncoderRecord& record)
{
    return record.profile == 1 || record.profile == 2;
}

// An index outside the table picks the nearest end: with the six rows of kEfforts, 9 becomes 5 and
// -1 becomes 0.
template <class T, size_t Size>
T RowOf(const T (&table)[Size], LONG index)
{
    return table[std::clamp<LONG>(index, 0, Size - 1)];
}

void ChooseAdvancedTools(EncoderSetup& setup, const Mpeg4EncoderRecord& record)
{
    // With B-frames switched on, a maxBFrames of 0 still gives one.
    setup.bFrames = record.useBFrames ? std::clamp<LONG>(record.maxBFrames, 1, kMostBFrames) : 0;
    setup.fieldOrder = RowOf(kFieldOrders, record.interlaced);
    setup.options.Set("mpeg_quant", record.quantizationMode == 1);
    if (record.quarterPixel)
        setup.flags |= AV_CODEC_FLAG_QPEL;
}

} // namespace

Mpeg4EncoderRecord CMpeg4Encoder::DefaultRecord()
{
    // The braces zero every field not set below, so the quantizer and the advanced tools start
    // switched off.
    Mpeg4EncoderRecord record{};
    record.version = kMpeg4RecordVersion;
    record.bitrate = 1000;
    record.quality = 2;
    record.keyFrameInterval = 300;
    record.fourcc = 1;
    record.rateDeviation = 0.5F;
    return record;
}

STDMETHODIMP CMpeg4Encoder::Configure(Mpeg4Command command, Mpeg4EncoderRecord* record, void*)
{
    RETURN_IF_NULL(record);
    // The caller has to fill in the version even for a Read, which overwrites the whole record.
    RETURN_HR_IF(E_INVALIDARG, record->version != kMpeg4RecordVersion);
    const AutoLock lock(Lock());
    if (command == Mpeg4Command::Read) {
        *record = m_record;
        return S_OK;
    }

    RETURN_HR_IF(E_INVALIDARG, command != Mpeg4Command::Write);
    // Only the pass changes here. The rest of the given record is ignored, so the second pass
    // keeps the settings and the statistics file of the first.
    if (record->pass == EncoderPass::Second)
        return Store(m_record.pass, EncoderPass::Second);
    return record->useQuantizer || record->bitrate > 0 ? Store(m_record, *record) : E_INVALIDARG;
}

EncoderSetup CMpeg4Encoder::Setup(const RawStream& input) const
{
    EncoderSetup setup{.codec = "mpeg4", .tag = RowOf(kTags, m_record.fourcc)};
    setup.keyFrameInterval = m_record.keyFrameInterval;
    setup.options.Parse(RowOf(kEfforts, m_record.quality));
    if (m_record.motionSearchRange > 0)
        setup.options.Set("me_range", m_record.motionSearchRange);
    // For a simple profile, requests for B-frames, interlacing, MPEG quantization and
    // quarter-pixel search are dropped without an error.
    if (!IsSimpleProfile(m_record))
        ChooseAdvancedTools(setup, m_record);

    if (m_record.useQuantizer) {
        setup.UseQuality(std::clamp(m_record.quantizer, 1.0F, 31.0F));
        // FFmpeg's default minimum is 2, which would keep a quantizer of 1 out of reach.
        setup.options.Set("qmin", 1);
    } else {
        // A deviation of 0.5 gives the usual leeway; 0 gives half of it and 1 gives one and a half
        // times as much.
        const double leeway = kUsualLeeway * (0.5 + std::clamp(m_record.rateDeviation, 0.0F, 1.0F));
        setup.pass = m_record.pass;
        setup.UseBitrate(m_record.bitrate * kBitsPerKilobit, leeway, input.frameRate);
        setup.statisticsFile = Widen(FieldText(m_record.statisticsFile), CP_ACP);
    }
    return setup;
}
