/*
 * Checks the parts of the batch engine that turn its state into reports for the host and job
 * settings into stream requests, without running the engine. Progress figures are computed from
 * hand-made job records, and the callbacks are called directly with contexts that keep what they
 * receive. The request tests change one set of format settings and look at the request that was
 * added last.
 */
#include "Qelvo2/engine/batch/Callbacks.h"
#include "Qelvo2/engine/batch/Progress.h"
#include "Qelvo2/engine/batch/Requests.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "support/FakeFilter.h"
#include "support/Results.h"

namespace {

// Each job lasts 70 - 10 = 60 seconds. The start is not 0, so taking the stop for the length would
// give wrong figures.
std::vector<BatchJobRecord> MinuteLongJobs(int count)
{
    CQelvoBESourceSegment segment;
    segment.rtStart = 10 * kUnitsPerSecond;
    segment.rtStop = 70 * kUnitsPerSecond;
    CQelvoBEOneFileSource source;
    source.SetFileName(L"in");
    source.AddSegment(segment);
    CQelvoBEJobEntry job;
    job.AddSource(source);

    std::vector<BatchJobRecord> jobs;
    while (std::ssize(jobs) < count)
        jobs.emplace_back(job).SetBytesWritten(100);
    return jobs;
}

TEST(Progress, CountsEarlierJobsInFullAndEachOfTwoPassesAsHalf)
{
    RegisterJobClasses();
    std::vector<BatchJobRecord> jobs = MinuteLongJobs(2);
    const auto halfWayThrough = [&](uint32_t job) {
        // The position is 30 seconds into the job, half of its minute.
        const BatchProgressInfoW info = *MakeProgressInfo<char16_t>({jobs, {job}, 30 * kUnitsPerSecond});
        return std::tuple(info.batchPermille, info.jobPermille, info.pass, info.passCount, info.batchBytes);
    };
    // Half of the first of two jobs is (0 + 500) / 2 = 250 permille of the batch. With a single
    // pass the pass number is -1.
    EXPECT_EQ(std::tuple(250, 500, -1, 1, 100), halfWayThrough(0));
    // The finished job counts in full: (1000 + 500) / 2 = 750. The bytes of both jobs add up to
    // 200.
    EXPECT_EQ(std::tuple(750, 500, -1, 1, 200), halfWayThrough(1));

    // A second pass is refused until two passes are enabled.
    EXPECT_HR(E_INVALIDARG, jobs[1].SetPass(Pass::Second));
    jobs[1].EnableTwoPass();
    // Half of the first pass is a quarter of the job, so the batch stands at (1000 + 250) / 2 =
    // 625.
    EXPECT_EQ(std::tuple(625, 250, 1, 2, 200), halfWayThrough(1));
    EXPECT_OK(jobs[1].SetPass(Pass::Second));
    // The second pass starts from half: 500 + 250 = 750 for the job and (1000 + 750) / 2 = 875 for
    // the batch.
    EXPECT_EQ(std::tuple(875, 750, 2, 2, 200), halfWayThrough(1));
}

// Derives from the class under test, so that each test is itself a set of callbacks.
struct Callbacks : testing::Test, CBatchCallbacks {
    // The context must point to a record of the very type the callback receives. Returning E_ABORT
    // tells a call that reached the callback from one that was skipped.
    template <class Record>
    static HRESULT WINAPI Keep(Record record, void* context)
    {
        *static_cast<Record*>(context) = record;
        return E_ABORT;
    }
};

TEST_F(Callbacks, OneFormReplacesTheOtherAndALongNameSkipsTheProgress)
{
    RegisterJobClasses();
    const std::vector<BatchJobRecord> jobs = MinuteLongJobs(1);
    BatchProgressInfoA ansi{};
    BatchProgressInfoW wide{};
    SetProgressCallbackA(Keep<BatchProgressInfoA>, &ansi);
    SetProgressCallbackW(Keep<BatchProgressInfoW>, &wide);
    // A name of 259 characters fits its field together with the terminator; one of 260 does not,
    // and the report is left out with S_FALSE.
    EXPECT_HR(E_ABORT, CallProgress({jobs, {}, 0, std::wstring(259, 'w')}));
    EXPECT_HR(S_FALSE, CallProgress({jobs, {}, 0, std::wstring(260, 'x')}));
    // Setting the wide callback removed the narrow one, so this record was never filled.
    EXPECT_EQ(0, ansi.jobCount);

    SetProgressCallbackA(Keep<BatchProgressInfoA>, &ansi);
    EXPECT_HR(E_ABORT, CallProgress({jobs, {}, 0, L"out"}));
    // Still the name from the first report: neither the overlong one nor the one sent to the
    // narrow callback has touched it.
    EXPECT_EQ(std::u16string(259, 'w'), wide.outputFile);
    EXPECT_STREQ("out", ansi.outputFile);
    EXPECT_STREQ("in", ansi.sourceFile);
}

TEST_F(Callbacks, ErrorsAreCutToTheirFieldsAndOnlyFailuresCount)
{
    BatchErrorInfoA error{};
    EXPECT_OK(CallError(E_FAIL, L"nobody listens", nullptr));
    SetErrorCallbackA(Keep<BatchErrorInfoA>, &error);
    // S_FALSE is a success code, so the callback is not reached; it would have answered E_ABORT.
    EXPECT_OK(CallError(S_FALSE, L"no failure", nullptr));

    // Unlike progress, an error with long texts is still delivered: 100 characters are cut to 79
    // and 300 to 259.
    EXPECT_HR(E_ABORT, CallError(E_FAIL, std::wstring(100, 'm').c_str(), std::wstring(300, 'f').c_str()));
    EXPECT_HR(E_FAIL, error.result);
    EXPECT_EQ(std::string(79, 'm'), error.message);
    EXPECT_EQ(std::string(259, 'f'), error.outputFile);
}

class Requests : public testing::Test {
protected:
    Requests()
    {
        RegisterJobClasses();
        // Both streams begin as encoded ones; the tests for copying switch this back.
        format.m_CmVideo.bDirectStream.value = format.m_CmAudio.bDirectStream.value = false;
    }

    HRESULT AddVideo() { return AddVideoRequest(requests, StreamWith(&format.m_CmVideo), format); }
    HRESULT AddAudio() { return AddAudioRequest(requests, StreamWith(&format.m_CmAudio)); }
    // Needs at least one request in the list, since the index is the count less one.
    const StreamRequest& Last() const { return *requests.GetAt(requests.GetCount() - 1); }

    static CQelvoBEDestStream StreamWith(const CPSDOM* settings)
    {
        CQelvoBEDestStream stream;
        stream.lStreamID = 1002;
        stream.SetStreamSettings(settings);
        return stream;
    }

    CQelvoBECmFileFormatSettings format;
    StreamRequestList requests;
};

TEST_F(Requests, VideoTakesItsSizeAndShapeFromTheEncoderAndItsRateFromTheFormat)
{
    auto& encoder = *format.m_CmVideo.Select<CQelvoBECmVideoSettingMPEG2>();
    encoder.iResize_width.value = 640;
    encoder.iResize_height.value = 480;
    encoder.eDisplayAspectRatio.SetChoice(2);
    format.eResizeMode.Choose(ResizeMode::Cut);
    format.eImageEnhanceMode.Choose(ImageEnhanceMode::Best);

    // Frame times count units of 100 nanoseconds, so 25 frames per second give 10,000,000 / 25 =
    // 400,000. Without a change of rate, or with 0.1 or 120.1, which lie outside the accepted
    // range, the time stays 0.
    for (const auto& [changes, rate, frameTime] :
         {std::tuple(true, 25.0, 400'000), {false, 25.0, 0}, {true, 0.1, 0}, {true, 120.1, 0}}) {
        format.bChangeFrameRate.value = changes;
        format.dFrameRate.value = rate;
        ASSERT_OK(AddVideo());
        EXPECT_EQ(frameTime, Last().targetType.GetAvgTimePerFrame()) << rate;
    }

    const CQVMediaType& target = Last().targetType;
    EXPECT_EQ(MEDIASUBTYPE_YV12, target.subtype);
    EXPECT_EQ(std::tuple(640, 480, 16, 9),
              std::tuple(target.GetBitmapInfoHeader()->biWidth, target.GetBitmapInfoHeader()->biHeight,
                         target.GetAspectX(), target.GetAspectY()));
    // The stream ID 1002 comes back as index 2, Cut as 3 and Best as 8.
    EXPECT_EQ(std::tuple(2, 3, 8), std::tuple(Last().selector.GetIndex(), Last().resizeMode, Last().enhanceMode));
}

TEST_F(Requests, AudioIsPcmInTheEncodersRateAndChannels)
{
    auto& mp3 = *format.m_CmAudio.Select<CQelvoBECmAudioSettingsLameEncoder>();
    mp3.vSampletrate.SelectValue(32'000);
    mp3.eStereoMode.Choose(StereoMode::Stereo);
    ASSERT_OK(AddAudio());
    EXPECT_TRUE(Last().targetType == FakeAudioType(WAVE_FORMAT_PCM, 2, 32'000));

    // No rate or channels are set for this encoder; the request still asks for mono at 8000 Hz.
    format.m_CmAudio.Select<CQelvoBECmAudioSettingsAMREncoder>();
    ASSERT_OK(AddAudio());
    EXPECT_TRUE(Last().targetType == FakeAudioType(WAVE_FORMAT_PCM, 1, 8000));
}

TEST_F(Requests, StreamsThatAreCopiedOrHaveNoSettingsAskForNoType)
{
    format.m_CmVideo.bDirectStream.value = format.m_CmAudio.bDirectStream.value = true;
    ASSERT_OK(AddVideo());
    ASSERT_OK(AddAudio());
    ASSERT_OK(AddVideoRequest(requests, StreamWith(nullptr), format));
    AddSubpictureRequest(requests, StreamWith(nullptr));
    AddSubpictureRequest(requests, StreamWith(&format.m_CmVideo));

    // Five calls leave four requests, so one of them adds nothing.
    ASSERT_EQ(4u, requests.GetCount());
    for (uint32_t i = 0; i < requests.GetCount(); ++i)
        EXPECT_TRUE(requests.GetAt(i)->noTargetType) << i;
    EXPECT_EQ(kSubpictureMajorType, Last().majorType);
}

TEST_F(Requests, SettingsThatNameNoFittingEncoderAreRefused)
{
    // No encoder has been selected yet, which is told apart from a wrong one by E_POINTER.
    EXPECT_HR(E_POINTER, AddVideo());
    EXPECT_HR(E_INVALIDARG, AddVideoRequest(requests, StreamWith(&format.m_CmAudio), format));
    // Each selection now holds an encoder of the other kind. Video answers with E_FAIL and audio
    // with E_INVALIDARG.
    format.m_CmVideo.Select<CQelvoBECmAudioSettingsAMREncoder>();
    format.m_CmAudio.Select<CQelvoBECmVideoSettingMPEG2>();
    EXPECT_HR(E_FAIL, AddVideo());
    EXPECT_HR(E_INVALIDARG, AddAudio());
    // A refused request leaves the list as it was.
    EXPECT_EQ(0u, requests.GetCount());
}

} // namespace
